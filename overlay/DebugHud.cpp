#include "overlay/DebugHud.h"

#include "overlay/TextOverlay.h"

void DebugHud::queueSceneRow(TextOverlay&, int, const char*, std::int32_t, std::int32_t, std::int32_t) {}
void DebugHud::queueTables(TextOverlay&, int, const ShowClock&) {}
void DebugHud::countFrame() { ++fpsFrames; }
void DebugHud::announceDebugMode(TextOverlay&) {}
void DebugHud::announceModeSwitch(TextOverlay&, bool) {}
