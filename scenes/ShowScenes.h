#pragma once
#include "engine/Scene.h"

// The show's five scene objects. They belong to the program's entry point (or to a harness
// standing in for it) and outlive the engine that renders them.
struct ShowScenes {
    Scene* begin = nullptr;
    Scene* text = nullptr;
    Scene* sphere = nullptr;
    Scene* star = nullptr;
    Scene* tunnel = nullptr;

    // Built on the heap in the entry point's order: Begin, Text, Sphere, Star, Tunnel.
    static ShowScenes create();
    // Only once nothing renders them any more.
    void destroy();
};
