/*
 * Keeps every scene in registration order, plus a list that each updateActive call rebuilds with
 * the scenes whose window covers a time; nextActive walks that list with a shared cursor, so a
 * frame calls updateActive first and then nextActive until it gives null.
 */
#include "engine/SceneManager.h"

#include <strings.h>

void SceneManager::add(Scene* scene)
{
    allScenes.append(scene);
}

void SceneManager::updateActive(std::int32_t t)
{
    activeScenes.clear();
    activeCursor = nullptr;
    for (ListNode<Scene>* node = allScenes.head; node != nullptr; node = node->next) {
        Scene* scene = node->item;
        // Half-open window: a scene with startMs 1000 and endMs 2000 is active at t 1000 and at
        // 1999 but not at 2000.
        if (scene->startMs <= t && scene->endMs > t)
            activeScenes.append(scene);
    }
}

Scene* SceneManager::nextActive()
{
    activeCursor = activeCursor == nullptr ? activeScenes.head : activeCursor->next;
    return activeCursor != nullptr ? activeCursor->item : nullptr;
}

Scene* SceneManager::initAll(std::int32_t mode)
{
    for (ListNode<Scene>* node = allScenes.head; node != nullptr; node = node->next) {
        Scene* scene = node->item;
        scene->textures = textures;
        if (scene->init(mode) == 0)
            return scene;
    }
    return nullptr;
}

Scene* SceneManager::findByName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (ListNode<Scene>* node = allScenes.head; node != nullptr; node = node->next) {
        if (strcasecmp(node->item->name, name) == 0)
            return node->item;
    }
    return nullptr;
}

void SceneManager::releaseAll()
{
    for (ListNode<Scene>* node = allScenes.head; node != nullptr; node = node->next)
        node->item->release();
}
