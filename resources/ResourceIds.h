#pragma once

// The embedded resources that code asks for by name. Each id is the name of a file in
// resources/ (<id>.tga or <id>.xm); the scenes' pictures are listed by the scenes themselves.
inline constexpr int fontResourceId = 102;       // the overlay's 256-glyph bitmap font
inline constexpr int soundtrackResourceId = 142; // the tracker module
inline constexpr int iconResourceId = 143;       // the window's icon
