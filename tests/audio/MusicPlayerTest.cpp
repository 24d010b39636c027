/*
 * Tests MusicPlayer through its public fields and its init, load, play, stop and shutdown calls.
 * The load cases run from one table: each starts with music of the other kind loaded, then checks
 * the mode, which handle is set and that the returned handle is new. The playback tests capture
 * the device output with DiskAudio as a Signal. Timeline labels each device buffer by loudness and
 * pitch and merges equal neighbours into runs, so a test can assert the order of silence, stream
 * and module. The last tests start SDL audio with drivers that cannot open and check that SDL is
 * left uninitialised.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <string>

#include "audio/ModuleSource.h"
#include "audio/MusicPlayer.h"
#include "resources/ResourceTable.h"
#include "tests/audio/DiskAudio.h"
#include "tests/audio/Signal.h"
#include "tests/audio/TestFiles.h"
#include "tests/audio/TinyModule.h"

using namespace std::chrono_literals;

namespace {

// Output rate that framesOf converts with and that the stream file is written at.
constexpr int rate = 44100;
// Id passed to findResource and to the integer load overload; the soundtrack tests skip when
// nothing is found for it.
constexpr int soundtrackId = 142;
// classify calls a buffer Stream when its pitch is within 10% of this, that is between 1350 and
// 1650 Hz.
constexpr double streamToneHz = 1500.0;

// A tone stream and a square-wave module on disk, told apart in the output by their pitch.
struct MusicFiles {
    MusicFiles()
    {
        // Three seconds of stereo 16-bit PCM at amplitude 0.5, so 400 ms of playing never reaches
        // its end.
        writeToneFile(stream, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, 2, 3.0, streamToneHz, 0.5f});
        // The two modules differ only in row count; shortModule's song is 8 rows, which the
        // play-once tests multiply by tinyModuleRowSeconds.
        writeBytes(module, squareWaveModule(64));
        writeBytes(shortModule, squareWaveModule(8));
        // Bytes that are neither sampled sound nor a module, for the failing loads.
        writeBytes(prose, {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'});
    }

    // Declared before the paths because members initialise in declaration order and each path
    // calls folder.file; it is also destroyed last, which removes all four files.
    TempFolder folder;
    std::string stream = folder.file("tone.wav");
    std::string module = folder.file("square.xm");
    std::string shortModule = folder.file("short.xm");
    std::string prose = folder.file("prose.txt");
};

// Rounds to the nearest whole frame at rate: 0.5 s gives 22050 frames and 2.0 s gives 88200.
std::size_t framesOf(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Before init or any load the rate is 44100, the mode is 0 and both handles are 0.
TEST(MusicPlayer, NewPlayerHasNoMusic)
{
    MusicPlayer player;
    EXPECT_EQ(player.sampleRate, 44100);
    EXPECT_EQ(player.mode, 0);
    EXPECT_EQ(player.module, 0u);
    EXPECT_EQ(player.stream, 0u);
}

// What one load leaves in the player: the mode alone picks module or stream, whatever the
// bytes are.
struct LoadCase {
    const char* name;
    // A member pointer lets the static case table name a path before the fixture that owns the
    // paths exists.
    std::string MusicFiles::*file; // null: load a resource id instead
    // Read only when file is null.
    int resourceId;
    std::int32_t mode;
    // Whether the module handle, and on the next line the stream handle, must end up nonzero.
    bool loadsModule;
    bool loadsStream;
};

class LoadKinds : public testing::TestWithParam<LoadCase> {
protected:
    // SDL's dummy driver lets init open a device that produces no sound.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // The argument's type picks the overload: file cases go to the path overload and the rest to
    // the integer resource overload.
    std::uint32_t load(MusicPlayer& player, const LoadCase& c)
    {
        if (c.file != nullptr)
            return player.load((files.*c.file).c_str(), c.mode);
        return player.load(c.resourceId, c.mode);
    }

    // Built anew for each case, so every case writes its own files.
    MusicFiles files;
};

TEST_P(LoadKinds, ModeNamesTheKindAndTheHandleIsReturned)
{
    const LoadCase& c = GetParam();
    MusicPlayer player;
    player.init();
    // Earlier music of the other kind, which the load must free.
    const std::uint32_t earlier =
        c.mode == MusicPlayer::Module ? player.load(files.stream.c_str(), 0) : player.load(files.module.c_str(), 1);
    // The handle comparison below is only meaningful if this earlier load produced a handle.
    ASSERT_NE(earlier, 0u);

    const std::uint32_t handle = load(player, c);
    EXPECT_EQ(player.mode, c.mode);
    // A failed load must leave both handles at 0, which also shows that the earlier music of the
    // other kind was freed.
    EXPECT_EQ(player.module != 0, c.loadsModule);
    EXPECT_EQ(player.stream != 0, c.loadsStream);
    // On failure loadsModule is false, so this compares against player.stream, which must then be
    // 0 like the handle.
    EXPECT_EQ(handle, c.loadsModule ? player.module : player.stream);
    // This also holds on failure, because earlier is nonzero.
    EXPECT_NE(handle, earlier);
    player.play(); // harmless whether or not anything loaded
    player.stop();
}

// Mode 1 loads a module; the other modes tried, 0, 7 and -1, load a stream. An XM file as a stream
// fails, prose fails in both modes, and missing ids 9999 and 5000 fail in both modes.
INSTANTIATE_TEST_SUITE_P(
    Sources, LoadKinds,
    testing::Values(LoadCase{"WavFileAsStream", &MusicFiles::stream, 0, 0, false, true},
                    LoadCase{"WavFileAnyOtherModeIsStream", &MusicFiles::stream, 0, 7, false, true},
                    LoadCase{"WavFileModeMinusOneIsStream", &MusicFiles::stream, 0, -1, false, true},
                    LoadCase{"XmFileAsModule", &MusicFiles::module, 0, 1, true, false},
                    LoadCase{"XmFileAsStreamFails", &MusicFiles::module, 0, 0, false, false},
                    LoadCase{"ProseAsModuleFails", &MusicFiles::prose, 0, 1, false, false},
                    LoadCase{"ProseAsStreamFails", &MusicFiles::prose, 0, 0, false, false},
                    LoadCase{"MissingResourceAsModuleFails", nullptr, 9999, 1, false, false},
                    LoadCase{"MissingResourceAsStreamFails", nullptr, 9999, 0, false, false},
                    // Resource ids at or above 1024 are still ids: the argument's type decides.
                    LoadCase{"LargeMissingResourceIdFails", nullptr, 5000, 1, false, false}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Null and nonexistent paths return 0 in both modes, and play and stop afterwards have nothing to
// play.
TEST(MusicPlayer, MissingFileNamesFailWithoutAFuss)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MusicPlayer player;
    player.init();
    // The cast selects the path overload for the null argument.
    EXPECT_EQ(player.load(static_cast<const char*>(nullptr), 1), 0u);
    EXPECT_EQ(player.load(static_cast<const char*>(nullptr), 0), 0u);
    EXPECT_EQ(player.load("/no/such/folder/song.xm", 1), 0u);
    EXPECT_EQ(player.load("/no/such/folder/song.wav", 0), 0u);
    player.play();
    player.stop();
    unsetenv("SDL_AUDIODRIVER");
}

// Skips when the id is not found; otherwise the integer overload in Module mode must give a module
// handle and no stream.
TEST(MusicPlayer, SoundtrackLoadsFromTheExecutableAsAModule)
{
    if (!findResource(soundtrackId))
        GTEST_SKIP() << "resource 142 is not embedded yet";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MusicPlayer player;
    player.init();
    const std::uint32_t handle = player.load(soundtrackId, MusicPlayer::Module);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(player.module, handle);
    EXPECT_EQ(player.stream, 0u);
    unsetenv("SDL_AUDIODRIVER");
}

// Other is sound whose pitch matches neither music; Timeline counts it apart from the runs.
enum class Heard { Silence, Stream, Module, Other };

// Judges the device buffer starting at frame first. Below soundThreshold it is Silence. Otherwise
// the pitch is checked against the stream first, within 10%, and then against the module, within
// 20%. For example, 1450 Hz is Stream because it is 50 Hz off and the limit is 150.
Heard classify(const Signal& out, std::size_t first)
{
    if (out.peak(first, deviceBufferFrames) < Signal::soundThreshold)
        return Heard::Silence;
    const double hz = out.toneHz(first, deviceBufferFrames);
    if (std::fabs(hz - streamToneHz) < streamToneHz * 0.1)
        return Heard::Stream;
    if (std::fabs(hz - tinyModuleToneHz) < tinyModuleToneHz * 0.2)
        return Heard::Module;
    return Heard::Other;
}

const char* nameOf(Heard heard)
{
    switch (heard) {
    case Heard::Silence:
        return "silence";
    case Heard::Stream:
        return "stream";
    case Heard::Module:
        return "module";
    case Heard::Other:
        return "other";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// The device's buffers in order, each a run of equal buffers: "silence x12, stream x17, ...".
struct Timeline {
    // Walks whole device buffers only, so a trailing partial buffer is dropped. An Other buffer is
    // counted but does not end a run: silence, silence, stream, other, stream gives silence x2,
    // stream x2 and others 1.
    explicit Timeline(const Signal& out)
    {
        for (std::size_t first = 0; first + deviceBufferFrames <= out.frames(); first += deviceBufferFrames) {
            const Heard heard = classify(out, first);
            if (heard == Heard::Other) {
                ++others;
                continue;
            }
            if (runs.empty() || runs.back().first != heard)
                runs.push_back({heard, 0});
            ++runs.back().second;
        }
    }

    // Produces the text attached to failed assertions, so a failure shows the whole sequence.
    std::string describe() const
    {
        std::string text;
        for (const auto& [heard, count] : runs)
            text += std::string(nameOf(heard)) + " x" + std::to_string(count) + ", ";
        return text + "other x" + std::to_string(others);
    }

    // Each entry is a classification and how many consecutive buffers had it.
    std::vector<std::pair<Heard, int>> runs;
    int others = 0;
};

// Expects silence while the stream is only loaded, then the stream once played, then silence after
// the module load stops it, then the module on play, then silence after stop.
TEST(MusicPlayer, PlaysOnlyTheLatestMusicAndOnlyBetweenPlayAndStop)
{
    MusicFiles files;
    DiskAudio disk;
    {
        MusicPlayer player;
        player.init();
        ASSERT_NE(player.load(files.stream.c_str(), 0), 0u);
        pause(300ms); // loaded, not yet playing
        player.play();
        pause(400ms);
        ASSERT_NE(player.load(files.module.c_str(), 1), 0u); // stops the stream and frees it
        pause(400ms);
        player.play();
        pause(400ms);
        player.stop();
        pause(300ms);
    }
    const Timeline timeline(disk.written());
    const std::vector<Heard> expected{Heard::Silence, Heard::Stream, Heard::Silence, Heard::Module, Heard::Silence};
    ASSERT_EQ(timeline.runs.size(), expected.size()) << timeline.describe();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(timeline.runs[i].first, expected[i]) << timeline.describe();
        // At least three buffers per run, so a phase must last and not be a stray buffer.
        EXPECT_GE(timeline.runs[i].second, 3) << timeline.describe();
    }
    // Allows up to two buffers whose pitch matches neither music, such as buffers that straddle a
    // switch.
    EXPECT_LE(timeline.others, 2) << timeline.describe();
}

// Plays the 8-row module while four song lengths of output are written. It expects sound to start
// within two buffers of play and to fill the first pass, and expects no second pass.
TEST(MusicPlayer, ModuleFromAFilePlaysOnce)
{
    MusicFiles files;
    DiskAudio disk(2); // about ten times faster than real time
    // Length of one pass of the 8-row song.
    const double song = 8 * tinyModuleRowSeconds;
    std::size_t playedFrom = 0;
    {
        MusicPlayer player;
        player.init();
        ASSERT_NE(player.load(files.shortModule.c_str(), MusicPlayer::Module), 0u);
        // Frame count at the moment of play, which the start of the sound is measured against.
        playedFrom = disk.framesWritten();
        player.play();
        // Four song lengths leaves room to hear a second pass if the module looped.
        ASSERT_TRUE(disk.waitForFrames(playedFrom + framesOf(song * 4), 30s));
        player.stop();
    }
    const Signal out = disk.written();
    const std::size_t start = out.firstSound();
    ASSERT_LT(start, out.frames());
    EXPECT_LE(start, playedFrom + 2 * deviceBufferFrames) << "starts when played";
    // RMS over almost all of the first pass, stopping 50 ms short of its end.
    EXPECT_GT(out.rms(start, framesOf(song - 0.05)), 0.05);
    // libopenmpt lets the last row ring out for up to 0.1 s.
    EXPECT_LT(out.peak(start + framesOf(song + 0.15), framesOf(song * 2)), Signal::soundThreshold) << "no second pass";
}

// Measures the song length by opening the same bytes with Ending::Stop. It then plays through the
// player for four seconds past that length and expects sound after the end, which shows the
// resource module loops.
TEST(MusicPlayer, ModuleFromTheResourceLoopsForever)
{
    const ResourceBytes bytes = findResource(soundtrackId);
    if (!bytes)
        GTEST_SKIP() << "resource 142 is not embedded yet";
    const double song = ModuleSource::open(bytes.data, bytes.size, rate, ModuleSource::Ending::Stop)->durationSeconds();

    DiskAudio disk(1);
    std::size_t playedFrom = 0;
    {
        MusicPlayer player;
        player.init();
        ASSERT_NE(player.load(soundtrackId, MusicPlayer::Module), 0u);
        playedFrom = disk.framesWritten();
        player.play();
        // Allows up to 300 s of waiting for the song plus four seconds.
        ASSERT_TRUE(disk.waitForFrames(playedFrom + framesOf(song + 4.0), 300s));
        player.stop();
    }
    const Signal out = disk.written();
    const std::size_t start = out.firstSound();
    ASSERT_LT(start, out.frames());
    // A 3 s window that begins half a second after the first pass ends.
    EXPECT_GT(out.rms(start + framesOf(song + 0.5), framesOf(3.0)), 0.01) << "sounds again after its end";
}

// A load that fails leaves nothing to play: the earlier music is gone with it.
TEST(MusicPlayer, FailedLoadAfterPlayingLeavesSilence)
{
    MusicFiles files;
    DiskAudio disk;
    {
        MusicPlayer player;
        player.init();
        ASSERT_NE(player.load(files.stream.c_str(), 0), 0u);
        player.play();
        pause(300ms);
        // Prose in module mode fails, and both handles read 0 afterwards, including the stream
        // loaded earlier.
        EXPECT_EQ(player.load(files.prose.c_str(), MusicPlayer::Module), 0u);
        EXPECT_EQ(player.module, 0u);
        EXPECT_EQ(player.stream, 0u);
        // Play with nothing loaded must add only silence.
        player.play();
        pause(300ms);
        player.stop();
    }
    const Timeline timeline(disk.written());
    // Needs a stream run followed by at least five buffers of silence at the end.
    ASSERT_GE(timeline.runs.size(), 2u) << timeline.describe();
    EXPECT_EQ(timeline.runs.back().first, Heard::Silence) << timeline.describe();
    EXPECT_GE(timeline.runs.back().second, 5) << timeline.describe();
    // The run just before the final silence must be the stream, so the silence follows the failed
    // load directly.
    EXPECT_EQ(timeline.runs[timeline.runs.size() - 2].first, Heard::Stream) << timeline.describe();
}

// After the short module has played past its single pass, stop and then play must produce sound
// again within the next half second.
TEST(MusicPlayer, StopThenPlayStartsTheMusicOverFromItsBeginning)
{
    MusicFiles files;
    DiskAudio disk(2);
    std::size_t secondPlay = 0;
    {
        MusicPlayer player;
        player.init();
        ASSERT_NE(player.load(files.shortModule.c_str(), MusicPlayer::Module), 0u);
        player.play();
        ASSERT_TRUE(disk.waitForFrames(disk.framesWritten() + framesOf(2.0), 30s)); // past its single pass
        player.stop();
        // Frame count at the second play; the check measures from here.
        secondPlay = disk.framesWritten();
        player.play();
        ASSERT_TRUE(disk.waitForFrames(secondPlay + framesOf(0.5), 30s));
        player.stop();
    }
    const Signal out = disk.written();
    EXPECT_GT(out.rms(secondPlay, framesOf(0.5)), 0.05) << "a finished module plays again when played";
}

// The SDL driver to use, and a disk output file when diskFile is not null.
struct MissingDeviceCase {
    const char* name;
    const char* driver;
    const char* diskFile;
};

class NoDevice : public testing::TestWithParam<MissingDeviceCase> {
protected:
    // Clears both variables so that later tests do not inherit the failing driver.
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

// With a driver that cannot start, init must leave SDL audio uninitialised. Loads must still
// return handles, and play, stop and shutdown in any order must still return.
TEST_P(NoDevice, TheShowGoesOnSilently)
{
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    if (GetParam().diskFile != nullptr)
        setenv("SDL_DISKAUDIOFILE", GetParam().diskFile, 1);
    MusicFiles files;
    {
        MusicPlayer player;
        player.init();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed start leaves SDL audio as it found it";
        // Music still loads; it plays nowhere.
        EXPECT_NE(player.load(files.module.c_str(), MusicPlayer::Module), 0u);
        player.play();
        player.stop();
        EXPECT_NE(player.load(files.stream.c_str(), 0), 0u);
        player.play();
        // Shutdown on a player whose init failed, followed by more play and stop calls.
        player.shutdown();
        player.play();
        player.stop();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// An unknown driver name, and SDL's disk driver pointed at a file in a folder that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Devices, NoDevice,
    testing::Values(MissingDeviceCase{"UnknownDriver", "no-such-driver", nullptr},
                    MissingDeviceCase{"DeviceThatCannotOpen", "disk", "/no/such/folder/device.raw"}),
    [](const testing::TestParamInfo<MissingDeviceCase>& info) { return std::string(info.param.name); });

// Shutdown must uninitialise SDL audio, a later init must open it again, and leaving scope must
// close it once more.
TEST(MusicPlayer, ShutdownAndDestructionReleaseTheDevice)
{
    MusicFiles files;
    DiskAudio disk;
    {
        MusicPlayer player;
        player.init();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        // The handle is not checked; the test is about the device, not the music.
        player.load(files.stream.c_str(), 0);
        player.play();
        pause(100ms);
        player.shutdown();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        player.init(); // a closed player can open again; the destructor then closes it
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        player.play();
    }
    // The destructor of a player that was reopened released the device.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
