/*
 * Keeps one entry per resource id in a list, from either a resource decoded at upload time or a
 * caller's picture, and turns all of them into GL textures in one pass. Register calls only add or
 * merge entries; uploadAll gives each entry a new name, which nameOf and bind then read. bind
 * skips repeated binds by remembering boundId, which uploadAll clears through invalidate because
 * its own binds leave GL in a state that boundId does not describe.
 */
#include "texture/TextureManager.h"

#include <GL/gl.h>

#include <cstdlib>

#include "image/Image.h"

TextureManager::~TextureManager()
{
    // names came from malloc, so it is released with free. The entries were made with new and are
    // deleted here; the pictures they point to are not.
    std::free(names);
    TextureEntry* entry = nullptr;
    while (entries.popFront(entry))
        delete entry;
}

TextureEntry* TextureManager::find(std::int32_t resourceId) const
{
    // Registration merges duplicate ids, so at most one node matches and the scan order does not
    // matter.
    for (ListNode<TextureEntry>* node = entries.head; node != nullptr; node = node->next) {
        if (node->item->resourceId == resourceId)
            return node->item;
    }
    return nullptr;
}

void TextureManager::registerTexture(std::int32_t resourceId, std::uint32_t alpha)
{
    if (TextureEntry* entry = find(resourceId)) {
        // Merging ORs the bits, so registering alpha 1 and then alpha 2 leaves 3, which is not
        // exactly 1 and uploads RGB.
        entry->alpha |= alpha;
        return;
    }
    // The fields are, in order, resourceId, glName 0, no picture yet, fromResource 1 and alpha.
    entries.append(new TextureEntry{resourceId, 0, nullptr, 1, alpha});
}

void TextureManager::registerImage(std::int32_t resourceId, Image* image, std::uint32_t alpha)
{
    if (TextureEntry* entry = find(resourceId)) {
        entry->alpha |= alpha;
        return;
    }
    entries.append(new TextureEntry{resourceId, 0, image, 0, alpha});
}

// Every call makes new texture objects in the current context. The names of an earlier upload
// belonged to a context that no longer exists, so they are never deleted.
void TextureManager::uploadAll()
{
    invalidate();
    std::free(names);
    names = nullptr;
    const std::int32_t count = entries.count;
    if (count <= 0)
        return;
    // One slot per entry, filled in list order by glGenTextures.
    names = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * static_cast<std::size_t>(count)));
    if (names == nullptr)
        return;
    glGenTextures(count, names);

    std::int32_t i = 0;
    // i advances together with node, so the i-th entry always takes names[i].
    for (ListNode<TextureEntry>* node = entries.head; node != nullptr; node = node->next, ++i) {
        TextureEntry* entry = node->item;
        if (entry->fromResource == 1)
            entry->image = imageFromTgaResource(entry->resourceId);
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // A picture that failed to decode leaves the texture empty: binding it then draws
        // untextured instead of reading storage that is not there.
        if (entry->image != nullptr) {
            // The source data is always RGBA; choosing RGB as the internal format drops the alpha
            // channel on upload.
            const GLint internalFormat = entry->alpha == 1 ? GL_RGBA : GL_RGB;
            glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, entry->image->width, entry->image->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, entry->image->pixels);
        }
        entry->glName = names[i];
        // Only pictures decoded here are freed, so each upload decodes them again; pictures from
        // registerImage stay in place for the next upload.
        if (entry->fromResource == 1) {
            imageFree(entry->image);
            entry->image = nullptr;
        }
    }
}

std::uint32_t TextureManager::nameOf(std::int32_t resourceId) const
{
    const TextureEntry* entry = find(resourceId);
    return entry != nullptr ? entry->glName : 0xFFFFFFFFu;
}

void TextureManager::bind(std::int32_t resourceId)
{
    if (resourceId == boundId)
        return;
    glBindTexture(GL_TEXTURE_2D, nameOf(resourceId));
    boundId = resourceId;
}

void TextureManager::invalidate()
{
    boundId = -1;
}
