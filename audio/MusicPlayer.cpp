#include "audio/MusicPlayer.h"

MusicPlayer::MusicPlayer() = default;
MusicPlayer::~MusicPlayer() = default;
void MusicPlayer::init() {}
std::uint32_t MusicPlayer::load(int, std::int32_t newMode) { mode = newMode; return 0; }
std::uint32_t MusicPlayer::load(const char*, std::int32_t newMode) { mode = newMode; return 0; }
void MusicPlayer::play() {}
void MusicPlayer::stop() {}
void MusicPlayer::shutdown() {}
