#include "texture/TextureManager.h"

TextureManager::~TextureManager() = default;
TextureEntry* TextureManager::find(std::int32_t) const { return nullptr; }
void TextureManager::registerTexture(std::int32_t, std::uint32_t) {}
void TextureManager::registerImage(std::int32_t, Image*, std::uint32_t) {}
void TextureManager::uploadAll() {}
std::uint32_t TextureManager::nameOf(std::int32_t) const { return 0xFFFFFFFFu; }
void TextureManager::bind(std::int32_t) {}
void TextureManager::invalidate() { boundId = -1; }
