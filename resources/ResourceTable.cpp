/*
 * Linear scan of the embedded table; the first entry with this id and a non-null start wins.
 */
#include "resources/ResourceTable.h"

#include "resources/EmbeddedTable.h"

ResourceBytes findResource(int id)
{
    for (std::size_t i = 0; i < embeddedResourceCount; ++i) {
        const EmbeddedResource& entry = embeddedResources[i];
        if (entry.id == id && entry.begin != nullptr)
            return {entry.begin, static_cast<std::size_t>(entry.end - entry.begin)};
    }
    return {};
}
