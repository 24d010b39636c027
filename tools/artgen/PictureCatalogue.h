#pragma once

#include "Image.h"
#include "Quantize.h"
#include "TextRenderer.h"

#include <vector>

namespace artgen {

// How the show puts a picture on screen, for the contact sheet's preview.
enum class Presentation {
    Texture, // wrapped on geometry: shown as stored
    Card,    // the 5.6 x 4.4 picture card: shown stretched across
    Panel,   // square panel or square
    Font,
    Icon,
};

struct PictureEntry {
    int id;
    const char* title;
    int width;
    int height;
    AlphaUse alpha;
    Presentation presentation;
    Image (*render)(TextRenderer&);
};

// Every picture the generator writes, in resource-id order.
const std::vector<PictureEntry>& pictureCatalogue();

} // namespace artgen
