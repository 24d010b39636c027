/*
 * Names the scene on every init pass. In the register pass only, it hands each texture id and
 * alpha flag to the scene's texture manager.
 */
#include "scenes/SceneInit.h"

#include <cstdio>

#include "engine/Scene.h"
#include "texture/TextureManager.h"

std::int32_t initScene(Scene& scene, const char* name, std::span<const TextureRegistration> registrations,
                       std::int32_t mode)
{
    std::snprintf(scene.name, sizeof scene.name, "%s", name);
    if (mode == Scene::RegisterResources) {
        for (const TextureRegistration& registration : registrations)
            scene.textures->registerTexture(registration.resourceId, registration.alpha);
    }
    return 1;
}
