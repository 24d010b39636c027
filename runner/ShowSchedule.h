#pragma once
#include <cstdint>

#include "engine/Demo.h"
#include "resources/ResourceIds.h"
#include "scenes/ShowScenes.h"

// The show's window, soundtrack and script, compiled in.

struct ShowWindow {
    const char* title;
    int width;
    int height;
    int bitsPerPixel;
    bool fullscreen;
};

constexpr ShowWindow showWindow{"dawnSequence - quorvanex - KR4", 640, 480, 32, true};

// One scene's time window in show milliseconds: active while startMs <= t < endMs.
struct ScheduleRow {
    Scene* ShowScenes::*scene;
    std::int32_t startMs;
    std::int32_t endMs;
};

// Registration order is render order within a frame: a later row draws over an earlier one.
constexpr ScheduleRow showSchedule[] = {
    {&ShowScenes::begin, 0, 21000},    {&ShowScenes::sphere, 20000, 45500}, {&ShowScenes::tunnel, 45500, 65000},
    {&ShowScenes::star, 62500, 91000}, {&ShowScenes::text, 71000, 91000},
};

inline void scheduleShow(Demo& demo, const ShowScenes& scenes)
{
    for (const ScheduleRow& row : showSchedule)
        demo.addScene(scenes.*row.scene, row.startMs, row.endMs);
}
