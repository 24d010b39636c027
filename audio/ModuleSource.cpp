/*
 * Wraps one libopenmpt module as a MusicSource. open creates the module from memory, collects its
 * warnings and errors in log through keepMessage, and sets the repeat count: -1 to loop forever, 0
 * for one pass. render reads interleaved stereo floats at the fixed sampleRate until the request
 * is full or the module gives nothing more. seek wraps the time into one song length when looping.
 */
#include "audio/ModuleSource.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>

ModuleSource::ModuleSource(int sampleRate, Ending ending)
    : sampleRate(sampleRate)
    , ending(ending)
{
}

ModuleSource::~ModuleSource()
{
    if (module != nullptr)
        openmpt_module_destroy(module);
}

void ModuleSource::keepMessage(const char* message, void* self)
{
    static_cast<ModuleSource*>(self)->log.emplace_back(message != nullptr ? message : "");
}

std::unique_ptr<ModuleSource> ModuleSource::open(const void* data, std::size_t size, int sampleRate, Ending ending)
{
    if (data == nullptr || size == 0)
        return nullptr;
    // The constructor is private, so the source is made with new inside this member rather than by
    // make_unique.
    std::unique_ptr<ModuleSource> source(new ModuleSource(sampleRate, ending));
    // Errors go to the same kept log as the warnings.
    source->module = openmpt_module_create_from_memory2(data, size, keepMessage, source.get(), openmpt_error_func_log,
                                                        nullptr, nullptr, nullptr, nullptr);
    // On failure the unique_ptr deletes the source, and the destructor skips the null module.
    if (source->module == nullptr)
        return nullptr;
    openmpt_module_set_repeat_count(source->module, ending == Ending::Loop ? -1 : 0);
    return source;
}

std::size_t ModuleSource::render(float* frames, std::size_t frameCount)
{
    std::size_t done = 0;
    // A read of 0 frames means a one-pass song has ended; the rest of the buffer is left for the
    // caller, and AudioOutput::fill zeroes it.
    while (done < frameCount) {
        const std::size_t got = openmpt_module_read_interleaved_float_stereo(module, sampleRate, frameCount - done,
                                                                             frames + done * channels);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void ModuleSource::rewind()
{
    openmpt_module_set_position_seconds(module, 0.0);
}

void ModuleSource::seek(double seconds)
{
    const double duration = durationSeconds();
    // Example: 300 s into a looping 120 s song seeks to 60 s; negative times are raised to 0 for
    // both endings.
    if (ending == Ending::Loop && duration > 0.0)
        seconds = std::fmod(seconds, duration);
    openmpt_module_set_position_seconds(module, std::max(seconds, 0.0));
}

double ModuleSource::durationSeconds() const
{
    return openmpt_module_get_duration_seconds(module);
}
