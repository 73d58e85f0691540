#include "tools/demo/ArtShop.h"

#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <string>

namespace {

// One art side's colours.
struct ShopLook {
    Rgb ground, panel, light, shadow, text, strip;
    const char* suffix;   // of the patches: "al", "ge", "ru"
};

const ShopLook kShopLooks[3] = {
    {{52, 66, 40}, {88, 96, 62}, {150, 150, 100}, {26, 32, 18}, {191, 159, 59}, {70, 80, 50}, "al"},
    {{86, 30, 16}, {126, 80, 50}, {210, 160, 100}, {44, 14, 8}, {191, 159, 59}, {104, 54, 32}, "ge"},
    {{46, 54, 64}, {84, 92, 104}, {150, 160, 176}, {20, 24, 33}, {171, 187, 187}, {64, 72, 84}, "ru"},
};

constexpr int32_t kShopWidth = 624, kShopHeight = 448;

// Text right-aligned so that it ends at x, its top at y.
void labelRight(ArtCanvas& c, int32_t x, int32_t y, const std::string& text, uint8_t colour)
{
    c.Text(x - ArtCanvas::TextWidth(text), y, text, colour);
}

ArtCanvas shopBackground(const ShopLook& l)
{
    ArtCanvas c(kShopWidth, kShopHeight, paint(l.ground));
    bevel(c, 0, 0, kShopWidth, kShopHeight, paint(l.light), paint(l.shadow));
    bevel(c, 1, 1, kShopWidth - 1, kShopHeight - 1, paint(l.light), paint(l.shadow));
    const uint8_t text = paint(l.text);
    // Nations and classes down the left.
    c.Text(14, 52, "NATION", text);
    well(c, l, 10, 64, 164, 88, l.panel);
    c.Text(14, 136, "CLASS", text);
    // The equipment and transport pages.
    c.Text(150, 32, "EQUIPMENT", text);
    c.Text(150, 44, "FOR SALE", text);
    well(c, l, 142, 24, 343, 251, l.panel);
    for (int32_t y : {71, 127, 183, 239}) c.FillRect(144, y, 340, y + 10, paint(l.strip));
    c.Text(148, 300, "TRANSPORT", text);
    well(c, l, 140, 294, 341, 409, l.panel);
    for (int32_t y : {341, 397}) c.FillRect(142, y, 338, y + 10, paint(l.strip));
    // The sheets.
    well(c, l, 343, 25, 461, 440, l.strip);
    // The accounts: a title, the mark, the slots, the prestige and the total.
    c.Text(480, 14, "PURCHASE UNITS", text);
    well(c, l, 487, 41, 599, 68, l.panel);
    c.Text(480, 184, "FREE SLOTS", text);
    labelRight(c, 510, 200, "CORE", text);
    labelRight(c, 588, 200, "AUX", text);
    well(c, l, 512, 197, 532, 210, {200, 192, 160});
    well(c, l, 590, 197, 611, 210, {200, 192, 160});
    labelRight(c, 574, 219, "PRESTIGE", text);
    well(c, l, 578, 216, 612, 229, {200, 192, 160});
    labelRight(c, 549, 242, "TOTAL", text);
    well(c, l, 553, 237, 615, 254, {200, 192, 160});
    // Plates under Buy and Cancel.
    well(c, l, 491, 379, 590, 435, l.panel);
    return c;
}

ArtCanvas plain(int32_t w, int32_t h, Rgb fill)
{
    return ArtCanvas(w, h, paint(fill));
}

ArtCanvas mark(const std::string& word, Rgb fill, const ShopLook& l)
{
    ArtCanvas c(112, 27, paint(fill));
    bevel(c, 0, 0, 112, 27, paint(l.light), paint(l.shadow));
    c.TextCentred(56, 10, word, paint({250, 246, 230}));
    return c;
}

// The flag button: a frame round the flag at (4, 4); raised, or sunk and lit when latched or pressed.
ArtCanvas flagBase(const ShopLook& l, bool down)
{
    ArtCanvas c(27, 20, paint(down ? l.strip : l.panel));
    bevel(c, 0, 0, 27, 20, paint(down ? l.shadow : l.light), paint(down ? l.light : l.shadow));
    c.FillRect(3, 3, 25, 18, paint(down ? Rgb{230, 200, 80} : l.shadow));
    return c;
}

// A class button's lamp: off, green, lit green, red, lit red.
ArtCanvas lamp(const ShopLook& l, int32_t kind)
{
    ArtCanvas c(20, 24, paint(l.panel));
    bevel(c, 0, 0, 20, 24, paint(l.light), paint(l.shadow));
    c.FillRect(5, 7, 15, 17, paint(l.shadow));
    const Rgb colours[5] = {{70, 70, 70}, {40, 140, 50}, {90, 230, 90}, {150, 40, 30}, {250, 80, 60}};
    c.FillDisc(10, 12, 3, paint(colours[kind]));
    return c;
}

// The upgrade window's background: the equipment and transport pages on the left, the sheets in the middle, the
// unit, its prestige and total on the right, its present equipment and transport under its picture.
constexpr int32_t kUpgradeWidth = 500;

ArtCanvas upgradeBackground(const ShopLook& l)
{
    ArtCanvas c(kUpgradeWidth, kShopHeight, paint(l.ground));
    bevel(c, 0, 0, kUpgradeWidth, kShopHeight, paint(l.light), paint(l.shadow));
    bevel(c, 1, 1, kUpgradeWidth - 1, kShopHeight - 1, paint(l.light), paint(l.shadow));
    const uint8_t text = paint(l.text);
    c.Text(18, 14, "UPGRADE UNIT", text);
    c.Text(20, 34, "EQUIPMENT", text);
    well(c, l, 14, 26, 214, 251, l.panel);
    for (int32_t y : {71, 127, 183, 239}) c.FillRect(16, y, 212, y + 10, paint(l.strip));
    c.Text(20, 302, "TRANSPORT", text);
    well(c, l, 12, 294, 213, 409, l.panel);
    for (int32_t y : {341, 397}) c.FillRect(14, y, 210, y + 10, paint(l.strip));
    well(c, l, 215, 25, 333, 440, l.strip);
    well(c, l, 360, 34, 472, 60, l.panel);
    labelRight(c, 432, 89, "PRESTIGE", text);
    well(c, l, 436, 85, 486, 103, {200, 192, 160});
    labelRight(c, 421, 109, "TOTAL", text);
    well(c, l, 425, 105, 487, 122, {200, 192, 160});
    c.Text(346, 152, "UNIT", text);
    well(c, l, 388, 211, 444, 237, l.panel);
    well(c, l, 388, 306, 444, 331, l.panel);
    well(c, l, 368, 381, 467, 437, l.panel);
    return c;
}

const char* const kUpgradeBackgrounds[3] = {"alupmain", "geupmain", "ruupmain"};

const char* const kLampNames[3][5] = {
    {"xxx0", "ggg1", "ggg2", "rrr1", "rrr2"},
    {"g-pur s", "g-purgs1", "g-purgs2", "g-purrs1", "g-purrs2"},
    {"r-pur s", "r-purgs1", "r-purgs2", "r-purrs1", "r-purrs2"},
};
const char* const kBackgrounds[3] = {"alprmain", "geprmain", "rprmain"};
const char* const kNewEquipmentBackgrounds[3] = {"aEquip", "gEquip", "rEquip"};

// The new-equipment window: a title, a pale plate behind the flag and the unit picture (with the class and name
// lines at its foot), a sunken sheet and a plate under the button at (105, 312).
ArtCanvas newEquipmentBackground(const ShopLook& l)
{
    constexpr int32_t w = 212, h = 346;
    ArtCanvas c(w, h, paint(l.ground));
    bevel(c, 0, 0, w, h, paint(l.light), paint(l.shadow));
    bevel(c, 1, 1, w - 1, h - 1, paint(l.light), paint(l.shadow));
    c.TextCentred(w / 2, 14, "NEW EQUIPMENT", paint(l.text));
    well(c, l, 24, 34, 189, 106, {200, 192, 160});
    well(c, l, 20, 116, 192, 302, l.strip);
    well(c, l, 101, 308, 199, 338, l.panel);
    return c;
}
const char* const kApproved[3] = {"alapp", "geapp", "ruapp"};
const char* const kDenied[3] = {"alden", "geden", "ruden"};
const char* const kFlagDown[3] = {"flagbkup", "flagbkug", "flagbkur"};
const char* const kFlagUp[3] = {"flagbkdn", "flagbkdg", "flagbkdr"};

}  // namespace

bool addShopArt(ArtPack& pack)
{
    for (int32_t side = 0; side < 3; ++side) {
        const ShopLook& l = kShopLooks[side];
        const std::string suffix = l.suffix;
        if (!pack.Add(kBackgrounds[side], shopBackground(l), false) ||
            !pack.Add(kApproved[side], mark("APPROVED", {40, 120, 50}, l), false) ||
            !pack.Add(kDenied[side], mark("DENIED", {150, 40, 30}, l), false) ||
            !pack.Add("bigpch" + suffix, plain(118, 415, l.strip), false) ||
            !pack.Add("smlpch" + suffix, plain(196, 10, l.strip), false) ||
            !pack.Add("prpch" + suffix, plain(62, 17, {200, 192, 160}), false) ||
            !pack.Add(kFlagDown[side], flagBase(l, true), false) || !pack.Add(kFlagUp[side], flagBase(l, false), false) ||
            !pack.Add(kNewEquipmentBackgrounds[side], newEquipmentBackground(l), false))
            return false;
        for (int32_t k = 0; k < 5; ++k)
            if (!pack.Add(kLampNames[side][k], lamp(l, k), false))
                return false;
        if (!pack.Add(kUpgradeBackgrounds[side], upgradeBackground(l), false)) return false;
    }
    return true;
}
