#pragma once
#include <cstdint>

#include "engine/Scene.h"
#include "list/List.h"

// Every registered scene in registration order, and the ones active at the current show time.
class SceneManager {
public:
    void add(Scene* scene);
    // Rebuilds the active set: scenes with startMs <= t < endMs, in registration order.
    void updateActive(std::int32_t t);
    // The next active scene, or null after the last; the call after that starts over.
    Scene* nextActive();
    // Initialises every scene in order; returns the first whose init returned 0, or null.
    Scene* initAll(std::int32_t mode);
    // Case-insensitive lookup by name. Part of the engine's interface, kept on purpose:
    // nothing in the show calls it.
    Scene* findByName(const char* name) const;
    void releaseAll();

    List<Scene> allScenes;
    ListNode<Scene>* activeCursor = nullptr;
    List<Scene> activeScenes;
    TextureManager* textures = nullptr;
};
