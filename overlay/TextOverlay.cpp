#include "overlay/TextOverlay.h"

TextOverlay::~TextOverlay() = default;
bool TextOverlay::loadFont() { loaded = true; debugVisible = false; return true; }
void TextOverlay::buildFont() {}
void TextOverlay::destroyFont() {}
void TextOverlay::unloadFont() { loaded = false; }
void TextOverlay::print(int, int, const char*, ...) {}
void TextOverlay::queueLine(int, int, float, float, float, const char*, ...) {}
void TextOverlay::setStatus(const char*, ...) {}
void TextOverlay::flush() {}
