#pragma once
#include <cstddef>

// One piece of decoded music, rendered on demand as interleaved stereo float frames at the
// output rate.
class MusicSource {
public:
    static constexpr int channels = 2;

    virtual ~MusicSource() = default;

    // Fills up to frameCount frames; fewer (down to 0) once the music has ended.
    virtual std::size_t render(float* frames, std::size_t frameCount) = 0;
    // Goes back to the beginning of the music.
    virtual void rewind() = 0;
    // Moves to this many seconds from the beginning (past the end: the end; music that loops
    // goes round).
    virtual void seek(double seconds) = 0;

protected:
    MusicSource() = default;
};
