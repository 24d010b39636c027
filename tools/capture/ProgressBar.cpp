/*
 * Formats and prints a progress line. update throttles redraws by time on a terminal and by tenths
 * elsewhere, and finish always draws once more.
 */
#include "tools/capture/ProgressBar.h"

#include <unistd.h>

#include <algorithm>

namespace {

std::string minutesAndSeconds(double seconds)
{
    // Rounds to the nearest second: 125.6 s gives '2:06'.
    const auto whole = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

} // namespace

ProgressBar::ProgressBar(std::string label, std::int64_t total, std::FILE* out)
    : label(std::move(label))
    , total(std::max<std::int64_t>(total, 1))
    , out(out)
    , terminal(isatty(fileno(out)) != 0)
{
}

std::string ProgressBar::line(const std::string& label, std::int64_t done, std::int64_t total, double seconds)
{
    constexpr int width = 30;
    const double share = std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
    const int filled = static_cast<int>(share * width);
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    // Time left is the remaining frames over the rate so far: 60 done in 20 s is 3 fps, so 90 more
    // take '0:30'; before any frame it shows '-:--'.
    const std::string left = rate > 0 ? minutesAndSeconds(static_cast<double>(total - done) / rate) : "-:--";
    char text[160];
    std::snprintf(text, sizeof text, "%s [%s%s] %lld/%lld frames %6.1f fps %s left", label.c_str(),
                  std::string(static_cast<std::size_t>(filled), '#').c_str(),
                  std::string(static_cast<std::size_t>(width - filled), '.').c_str(), static_cast<long long>(done),
                  static_cast<long long>(total), rate, left.c_str());
    return text;
}

void ProgressBar::draw(std::int64_t done)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // On a terminal, \r returns to the start of the line and \033[K clears whatever a longer
    // earlier line left.
    std::fprintf(out, terminal ? "\r%s\033[K" : "%s\n", line(label, done, total, seconds).c_str());
    std::fflush(out);
}

void ProgressBar::update(std::int64_t done)
{
    if (terminal) {
        const Clock::time_point now = Clock::now();
        if (now - lastDrawn < std::chrono::milliseconds(200))
            return;
        lastDrawn = now;
        draw(done);
        return;
    }
    // With total 250, done 100 gives tenth 4; the tenth that reaches 10 is left to finish.
    const int tenth = static_cast<int>(done * 10 / total);
    if (tenth != lastTenth && tenth < 10) {
        lastTenth = tenth;
        draw(done);
    }
}

void ProgressBar::finish(std::int64_t done)
{
    draw(done);
    if (terminal)
        std::fputc('\n', out);
}
