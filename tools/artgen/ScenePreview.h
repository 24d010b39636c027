#pragma once

#include "TextRenderer.h"

#include <string>

namespace artgen {

// What the viewer inside the two sky spheres sees: three 640x480 views of
// picture 116 wrapped on a sphere, the second copy added at 60 % under another
// turn, as the sphere scene draws them; binary PPM.
bool writeSkyPreview(TextRenderer& text, const std::string& path);

// Four views down the tunnel (picture 111 on the 1000-unit tube) at several
// points of the ride; binary PPM.
bool writeTunnelPreview(TextRenderer& text, const std::string& path);

} // namespace artgen
