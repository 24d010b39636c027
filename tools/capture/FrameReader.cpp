/*
 * Reads rendered frames back from GL through a ring of two slots. request reads the current frame
 * into the next slot and queues it. acquire exposes the oldest queued slot's pixels and release
 * dequeues it, so the two are called in pairs and only while waiting() is non-zero. With pixel
 * buffer objects the read lands in GL memory and is mapped on acquire; without them, each read
 * copies into that slot's vector.
 */
#include "tools/capture/FrameReader.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace {

// Pixel buffer objects are core from GL 2.1.
bool driverHasPixelBuffers()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    // A missing or unparsable version string counts as no pixel buffers, so reads fall back to
    // plain memory.
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    return major > 2 || (major == 2 && minor >= 1);
}

// Reads the current read buffer's pixels into `target` (an offset into the bound pixel
// buffer, or memory) with the pack state the read needs, and puts that state back.
void readPixels(int width, int height, void* target)
{
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Alignment 4 matches BGRA rows of width * 4 bytes, so whatever alignment was set before, the
    // rows come out packed.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, target);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
}

constexpr std::size_t queueDepth = 2;

} // namespace

FrameReader::FrameReader(int width, int height)
    : width(width)
    , height(height)
    , pixelBuffers(driverHasPixelBuffers())
    , slots(queueDepth)
{
    const auto size = static_cast<std::size_t>(width) * height * 4;
    for (Slot& slot : slots) {
        if (!pixelBuffers) {
            slot.bytes.resize(size);
            continue;
        }
        glGenBuffers(1, &slot.buffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_STREAM_READ);
    }
    if (pixelBuffers)
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

FrameReader::~FrameReader()
{
    for (Slot& slot : slots) {
        if (slot.buffer != 0)
            glDeleteBuffers(1, &slot.buffer);
    }
}

void FrameReader::request()
{
    Slot& slot = slots[nextSlot];
    if (pixelBuffers) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
        // With a pack buffer bound, null is offset 0 into it, so the call can return before the
        // pixels arrive.
        readPixels(width, height, nullptr);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    } else {
        readPixels(width, height, slot.bytes.data());
    }
    queue.push_back(nextSlot);
    // With two slots, a third request before a release writes over the oldest slot still queued;
    // full() is there to have it taken first.
    nextSlot = (nextSlot + 1) % slots.size();
}

const std::uint8_t* FrameReader::acquire()
{
    Slot& slot = slots[queue.front()];
    if (!pixelBuffers)
        return slot.bytes.data();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    const void* pixels = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    mapped = pixels != nullptr;
    return static_cast<const std::uint8_t*>(pixels);
}

void FrameReader::release()
{
    Slot& slot = slots[queue.front()];
    if (mapped) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        mapped = false;
    }
    queue.pop_front();
}
