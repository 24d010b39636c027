/*
 * Turns dawncapture's command-line words into one CaptureRequest: a usage error, a help or version
 * text, still-picture options or video options. ArgumentReader hands out the words in order and
 * keeps only the first error message. parseCaptureArguments reads until the words run out or an
 * error is recorded; each option marks the video mode, the still mode, or neither, and fills in
 * the matching option set. Afterwards it rejects mixed modes and bad combinations and derives the
 * container from the file name and the sound codec from the container. Errors take precedence over
 * help and version, which come before every mode check.
 */
#include "tools/capture/CaptureOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

namespace {

// from_chars must consume the whole text, so "12ms", " 12", "+12", an empty string or a value too
// large for 64 bits all give nothing; a leading minus parses, as "-5" gives -5, so callers check
// the range.
std::optional<std::int64_t> wholeNumber(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Compares from the end, lowering only the characters of `text`, so `tail` must be given in lower
// case: "OUT.MP4" ends with ".mp4", but nothing ends with ".MP4".
bool endsWith(const std::string& text, const std::string& tail)
{
    if (text.size() < tail.size())
        return false;
    return std::equal(tail.rbegin(), tail.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Reads the options one at a time; the first problem found is the one reported.
class ArgumentReader {
public:
    // Keeps a reference to the words, so the vector must outlive the reader.
    explicit ArgumentReader(const std::vector<std::string>& args)
        : args(args)
    {
    }

    bool done() const { return next >= args.size(); }
    // No bounds check: callers test done first.
    const std::string& take() { return args[next++]; }

    // The value after an option, or nothing (and an error) when the option is last.
    std::optional<std::string> value(const std::string& option)
    {
        // Takes the next word whatever it looks like, so "--video --png" takes "--png" as the
        // video path.
        if (done()) {
            fail(option + " needs a value");
            return std::nullopt;
        }
        return take();
    }

    std::optional<std::int64_t> number(const std::string& option, std::int64_t low, std::int64_t high)
    {
        const std::optional<std::string> text = value(option);
        if (!text)
            return std::nullopt;
        const std::optional<std::int64_t> parsed = wholeNumber(*text);
        // Both bounds are inclusive; the message quotes the text as given, so a number that
        // overflows is reported the same as a non-number.
        if (!parsed || *parsed < low || *parsed > high) {
            fail(option + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                 ", not '" + *text + "'");
            return std::nullopt;
        }
        return parsed;
    }

    void fail(std::string message)
    {
        // Later failures are dropped, so the message always describes the first problem met.
        if (error.empty())
            error = std::move(message);
    }

    std::string error;

private:
    const std::vector<std::string>& args;
    std::size_t next = 0;
};

bool parseSize(const std::string& text, int& width, int& height)
{
    // The first x or X splits the text: "1440x1080" gives 1440 and 1080, while "1440x", "x1080"
    // and "1440x10x8" fail. Each side must lie in minSide..maxSide inclusive, and width and height
    // change only on success.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const std::optional<std::int64_t> w = wholeNumber(text.substr(0, x));
    const std::optional<std::int64_t> h = wholeNumber(text.substr(x + 1));
    if (!w || !h || *w < minSide || *w > maxSide || *h < minSide || *h > maxSide)
        return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

} // namespace

const char* captureUsage()
{
    return "usage: dawncapture --video OUT.mp4|OUT.mkv [--png DIR] [--size WxH] [--fps N] [--from MS] [--to MS]\n"
           "                   [--supersample K] [--quality Q] [--lossless] [--audio aac|opus] [--prefix NAME] [-y]\n"
           "       dawncapture --png DIR [--size WxH] [--fps N] [--from MS] [--to MS] [--supersample K] [--prefix "
           "NAME] [-y]\n"
           "       dawncapture [--out DIR] [--fps N] [--ppm] [--prefix NAME] [-y] MS...\n"
           "\n"
           "Renders the show on a stepped clock into a video file, PNG frames, or pictures at chosen show times.\n"
           "  --video OUT       H.264 and AAC into .mp4, H.264 and Opus into .mkv (H.264 needs even sizes)\n"
           "  --png DIR         one PNG file a frame, named PREFIX-MS.png by show time\n"
           "  --size WxH        frame size (1440x1080)\n"
           "  --fps N           frames a second written (60); the show is drawn at 60 or the least multiple\n"
           "                    of N above it, and every frame in between is drawn too\n"
           "  --from MS, --to MS  the span of show time (0 to 91000); the show is drawn from 0 up to --from\n"
           "  --supersample K   draws K times larger and filters down (1 to 4)\n"
           "  --quality Q       H.264 constant rate factor (18)\n"
           "  --lossless        FFV1 and FLAC into a .mkv file\n"
           "  --audio aac|opus  the sound codec\n"
           "  --prefix NAME     the start of each picture's name (frame)\n"
           "  --out DIR, --ppm  where pictures at show times go (.), and PPM instead of PNG\n"
           "  --overwrite, -y   replace existing files; without it an existing output is refused\n"
           "  --help, --version this text, or the version\n"
           "\n"
           "Files are written under a temporary name beside the output and renamed when complete.\n"
           "Exit codes: 0 done; 1 failed, nothing written; 2 bad option or existing output, nothing done;\n"
           "130 stopped by Ctrl-C, SIGTERM or SIGHUP: what was written is complete (a shorter video), or\n"
           "nothing when the stop came before the span; 3 a second signal cut the capture short: nothing\n"
           "written, the partial frame or video removed.\n";
}

const char* captureVersion()
{
    // DAWN_VERSION must be a string literal from the build, since it is joined to the text at
    // compile time.
    return "dawncapture " DAWN_VERSION "\n";
}

CaptureRequest parseCaptureArguments(const std::vector<std::string>& args)
{
    ArgumentReader reader(args);
    VideoOptions video;
    StillOptions still;
    std::set<std::int32_t> times;
    bool videoMode = false;
    bool stillMode = false;
    std::optional<AudioCodec> audio;
    bool qualityGiven = false;
    bool help = false;
    bool version = false;

    // Stops at the first error, so words after a bad one are never looked at.
    while (!reader.done() && reader.error.empty()) {
        const std::string option = reader.take();
        // Options that shape a span mark video mode; --out, --ppm and bare show times mark still
        // mode; --fps, --prefix and -y fill both option sets and mark neither, so they work in
        // either mode.
        if (option == "--video") {
            videoMode = true;
            if (auto path = reader.value(option))
                video.videoPath = *path;
        } else if (option == "--png") {
            videoMode = true;
            if (auto dir = reader.value(option))
                video.pngDir = *dir;
        } else if (option == "--size") {
            videoMode = true;
            // The message can use *text because the condition only calls parseSize when a value
            // was read.
            if (auto text = reader.value(option); text && !parseSize(*text, video.width, video.height))
                reader.fail("--size must be WxH with each side from " + std::to_string(minSide) + " to " +
                            std::to_string(maxSide) + ", not '" + *text + "'");
        } else if (option == "--from" || option == "--to") {
            videoMode = true;
            // The chosen field is picked as an assignable expression; a repeated --from or --to
            // keeps the last value.
            if (auto ms = reader.number(option, 0, showEndMs))
                (option == "--from" ? video.fromMs : video.toMs) = static_cast<std::int32_t>(*ms);
        } else if (option == "--supersample") {
            videoMode = true;
            if (auto k = reader.number(option, 1, maxSupersample))
                video.supersample = static_cast<int>(*k);
        } else if (option == "--quality") {
            videoMode = true;
            qualityGiven = true;
            if (auto q = reader.number(option, 0, 51))
                video.quality = static_cast<int>(*q);
        } else if (option == "--lossless") {
            videoMode = true;
            video.lossless = true;
        } else if (option == "--audio") {
            videoMode = true;
            if (auto name = reader.value(option)) {
                if (*name == "aac")
                    audio = AudioCodec::Aac;
                else if (*name == "opus")
                    audio = AudioCodec::Opus;
                else
                    reader.fail("--audio must be aac or opus, not '" + *name + "'");
            }
        } else if (option == "--fps") {
            if (auto fps = reader.number(option, 1, maxFps))
                video.fps = still.fps = static_cast<int>(*fps);
        } else if (option == "--prefix") {
            if (auto prefix = reader.value(option))
                video.prefix = still.prefix = *prefix;
        } else if (option == "--out") {
            stillMode = true;
            if (auto dir = reader.value(option))
                still.outDir = *dir;
        } else if (option == "--overwrite" || option == "-y") {
            video.overwrite = still.overwrite = true;
        } else if (option == "--help" || option == "-h") {
            help = true;
        } else if (option == "--version") {
            version = true;
        } else if (option == "--ppm") {
            stillMode = true;
            still.ppm = true;
        } else if (!option.empty() && option[0] != '-') {
            stillMode = true;
            if (auto ms = wholeNumber(option); ms && *ms >= 0 && *ms < showEndMs)
                times.insert(static_cast<std::int32_t>(*ms));
            else
                reader.fail("a show time must be a whole number of milliseconds below " + std::to_string(showEndMs) +
                            ", not '" + option + "'");
        } else {
            reader.fail("unknown option '" + option + "'");
        }
    }
    // An error wins over help: "--help --bogus" reports the bad option, not the usage text.
    if (!reader.error.empty())
        return UsageError{reader.error};
    if (help)
        return InfoRequest{captureUsage()};
    if (version)
        return InfoRequest{captureVersion()};

    if (videoMode && stillMode)
        return UsageError{"--video and --png take a span (--from, --to), not --out, --ppm or show times"};
    // Still mode needs at least one show time, so "--out DIR" alone, or no words at all, is
    // refused.
    if (!videoMode) {
        if (times.empty())
            return UsageError{"nothing to capture: give --video OUT, --png DIR or show times"};
        still.timesMs.assign(times.begin(), times.end());
        return still;
    }

    // Span options alone, such as "--size 640x480", mark video mode but name nothing to write.
    if (video.videoPath.empty() && video.pngDir.empty())
        return UsageError{"nothing to write: give --video OUT or --png DIR"};
    // An empty span is refused as well: --from equal to --to fails.
    if (video.fromMs >= video.toMs)
        return UsageError{"--from " + std::to_string(video.fromMs) + " must come before --to " +
                          std::to_string(video.toMs)};
    // The products are taken in 64 bits so a large side times K cannot overflow; with a width of
    // 1440 and K 4 the drawn width is 5760, refused unless maxSide is at least 2880.
    if (static_cast<std::int64_t>(video.width) * video.supersample > maxSide * 2 ||
        static_cast<std::int64_t>(video.height) * video.supersample > maxSide * 2)
        return UsageError{"--supersample " + std::to_string(video.supersample) + " makes the drawn frame larger than " +
                          std::to_string(maxSide * 2) + " pixels a side"};
    // Only checked here, after parsing, so the order of --quality and --lossless on the line does
    // not matter.
    if (video.lossless && qualityGiven)
        return UsageError{"--quality applies to H.264; --lossless has none"};

    if (!video.videoPath.empty()) {
        // The extension test ignores case in the path; a PNG-only capture leaves the container as
        // VideoOptions sets it.
        if (endsWith(video.videoPath, ".mp4"))
            video.container = Container::Mp4;
        else if (endsWith(video.videoPath, ".mkv"))
            video.container = Container::Matroska;
        else
            return UsageError{"unknown container for '" + video.videoPath + "': the name must end in .mp4 or .mkv"};
    }
    if (video.lossless) {
        // A PNG-only capture with --lossless is refused too, since there is no .mkv file to hold
        // FFV1.
        if (video.container != Container::Matroska || video.videoPath.empty())
            return UsageError{"--lossless writes FFV1 and FLAC, which need a .mkv file"};
        if (audio)
            return UsageError{"--lossless always takes FLAC sound; leave out --audio"};
        video.audio = AudioCodec::Flac;
    } else {
        // Without --audio the sound follows the container: AAC for .mp4, Opus for .mkv.
        video.audio = audio.value_or(video.container == Container::Mp4 ? AudioCodec::Aac : AudioCodec::Opus);
        // H.264 stores colour at half the size in both directions.
        if (!video.videoPath.empty() && (video.width % 2 != 0 || video.height % 2 != 0))
            return UsageError{"H.264 needs even sizes, not " + std::to_string(video.width) + "x" +
                              std::to_string(video.height) + ": try --size " +
                              std::to_string(video.width + video.width % 2) + "x" +
                              std::to_string(video.height + video.height % 2) + ", or --lossless into .mkv"};
    }
    // The checks above are done in order and the first failing one is returned, so the video
    // options come back only after all of them pass.
    return video;
}
