/*
 * Runs a module through libopenmpt, collecting the audio and the library's log, and reads a whole
 * file into bytes.
 */
#include "ModuleRender.h"

#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace songgen {

ModuleRender renderModule(const std::vector<std::uint8_t>& bytes, int soloChannel)
{
    ModuleRender result;
    std::ostringstream log;
    try {
        openmpt::module_ext mod(bytes, log);
        // Set only after the module constructor returns, so a load that throws leaves it false
        // with the reason in the log.
        result.loaded = true;
        result.durationSeconds = mod.get_duration_seconds();
        result.channels = mod.get_num_channels();
        if (soloChannel >= 0) {
            auto* interactive =
                static_cast<openmpt::ext::interactive*>(mod.get_interface(openmpt::ext::interactive_id));
            for (int c = 0; c < result.channels; ++c)
                interactive->set_channel_mute_status(c, c != soloChannel);
        }
        std::vector<float> block(2 * 4096);
        for (;;) {
            // Reads blocks of up to 4096 stereo frames until libopenmpt returns none, keeping two
            // floats for each frame returned.
            const std::size_t frames = mod.read_interleaved_stereo(kRenderRate, 4096, block.data());
            if (frames == 0)
                break;
            result.audio.insert(result.audio.end(), block.begin(),
                                block.begin() + static_cast<std::ptrdiff_t>(2 * frames));
        }
    } catch (const openmpt::exception& e) {
        log << "load failed: " << e.what() << "\n";
    }
    // Once loading and rendering are done, the log stream is split into lines and empty lines are
    // dropped.
    std::istringstream lines(log.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            result.log.push_back(line);
    return result;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    // False only when the file cannot be opened.
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace songgen
