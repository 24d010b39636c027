#pragma once
#include <cstddef>
#include <cstdint>

// One embedded file: its id and the bounds of its bytes in the executable's read-only data.
struct EmbeddedResource {
    int id;
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

extern const EmbeddedResource embeddedResources[];
extern const std::size_t embeddedResourceCount;
