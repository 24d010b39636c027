#pragma once
#include <cstdint>
#include <deque>
#include <vector>

// Reads finished frames back from GL as BGRA, rows bottom first. Where the driver has pixel
// buffer objects the read is queued into one and its pixels are taken a frame later, so the
// copy overlaps the drawing of the next frame; elsewhere each read waits for its pixels.
class FrameReader {
public:
    FrameReader(int width, int height);
    ~FrameReader();
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    // Starts reading the frame now complete in the framebuffer bound for reading.
    void request();
    // Frames requested and not yet taken.
    std::size_t waiting() const { return queue.size(); }
    // Whether the oldest request should be taken now, to keep the queue short.
    bool full() const { return queue.size() >= slots.size(); }
    // The pixels of the oldest request, valid until release(); stride is width * 4.
    const std::uint8_t* acquire();
    void release();

    bool usesPixelBuffers() const { return pixelBuffers; }
    int stride() const { return width * 4; }

private:
    struct Slot {
        unsigned buffer = 0;             // pixel buffer object, 0 without them
        std::vector<std::uint8_t> bytes; // the pixels, without them
    };

    int width;
    int height;
    bool pixelBuffers = false;
    std::vector<Slot> slots;
    std::deque<std::size_t> queue; // slots holding requested frames, oldest first
    std::size_t nextSlot = 0;
    bool mapped = false;
};
