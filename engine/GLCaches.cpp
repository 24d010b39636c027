/*
 * Clears the capability cache and the texture manager's record of its binding.
 */
#include "engine/GLCaches.h"

#include "platform/GLStateCache.h"
#include "texture/TextureManager.h"

void resetGLCaches(TextureManager& textures)
{
    stateReset();
    textures.invalidate();
}
