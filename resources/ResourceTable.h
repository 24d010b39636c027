#pragma once
#include <cstddef>
#include <cstdint>

// Read-only bytes of one embedded resource, valid for the life of the process.
struct ResourceBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    explicit operator bool() const { return data != nullptr; }
};

// Looks an embedded picture or module up by its numeric id; empty when there is none.
ResourceBytes findResource(int id);
