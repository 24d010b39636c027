/*
 * The one table tying each resource id to its title, pixel size, alpha handling, preview style and
 * render function. It is built on the first call as a function-local static, and the returned
 * reference stays valid for the rest of the run.
 */
#include "PictureCatalogue.h"

#include "Pictures.h"

namespace artgen {

const std::vector<PictureEntry>& pictureCatalogue()
{
    using enum AlphaUse;
    using enum Presentation;
    // Rows are in ascending id order, as the header promises, and a new row must keep that order.
    // Zero alpha is used only for the font, so its pixels come out undithered with alpha 0.
    // makeNebulaSphere builds 256 x 256, matching its row.
    static const std::vector<PictureEntry> entries = {
        {101, "music panel", 256, 256, Shaped, Panel, makeMusicPanel},
        {102, "bitmap font", 256, 256, Zero, Font, makeBitmapFont},
        {103, "title panel", 256, 256, Shaped, Panel, makeTitlePanel},
        {104, "code panel", 256, 256, Shaped, Panel, makeCodePanel},
        {105, "greetings panel", 256, 256, Shaped, Panel, makeGreetingsPanel},
        {111, "tunnel wall", 128, 128, Opaque, Texture, makeTunnelWall},
        {116, "nebula sphere", 256, 256, Opaque, Texture, makeNebulaSphere},
        {117, "graphics panel", 256, 256, Shaped, Panel, makeGraphicsPanel},
        {136, "title card", 256, 256, Shaped, Card, makeTitleCard},
        {138, "energy metal", 128, 128, Opaque, Texture, makeEnergyMetal},
        {139, "farewell panel", 256, 256, Shaped, Panel, makeFarewellPanel},
        {141, "star gradient", 256, 256, Opaque, Texture, makeStarGradient},
        {143, "program icon", 64, 64, Shaped, Icon, makeProgramIcon},
        {144, "wake symbol", 128, 128, Opaque, Panel, makeWakeSymbol},
        {145, "rise symbol", 128, 128, Shaped, Panel, makeRiseSymbol},
        {146, "more greetings panel", 256, 256, Shaped, Panel, makeMoreGreetingsPanel},
        {147, "rise card", 256, 256, Shaped, Card, makeRiseCard},
        {148, "wake card", 256, 256, Shaped, Card, makeWakeCard},
        {149, "chapter card", 256, 256, Shaped, Card, makeChapterCard},
        {150, "closing card", 256, 256, Opaque, Card, makeClosingCard},
    };
    return entries;
}

} // namespace artgen
