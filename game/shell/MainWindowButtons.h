#pragma once
// The main window's control bar: the 25 buttons by index (the index is also the button's id), their picture
// triples, their help texts and the order in which their click handlers are set. Buttons 0-12 stand in the left
// column, 13-24 in the right one.
#include <cstdint>

#include "framework/ui/SideArt.h"

enum ControlBarButton : int32_t {
    kUndoButton = 0,
    kMountButton = 1,
    kEmbarkButton = 2,
    kUpgradeButton = 3,
    kAirGroundButton = 4,
    kTerrainButton = 5,
    kDisbandButton = 6,
    kNameButton = 7,
    kEliteButton = 8,
    kSupplyButton = 9,
    kReplacementsButton = 10,
    kSaveButton = 11,
    kNextUnitButton = 12,
    kReconButton = 13,
    kInfoButton = 14,
    kStrategyMapButton = 15,
    kForcesButton = 16,
    kCasualtiesButton = 17,
    kDeployButton = 18,
    kPurchaseButton = 19,
    kCommentButton = 20,
    kEmailStepButton = 21,
    kEmailPlayButton = 22,
    kEmailRewindButton = 23,
    kEndTurnButton = 24,
};
inline constexpr int32_t kControlBarButtons = 25;
inline constexpr int32_t kLeftColumnButtons = 13;

// Geometry: 36 x 23 buttons, the left column from (3, 59), the right one from (W - 39, 59), one under the other.
inline constexpr int32_t kControlButtonWidth = 36;
inline constexpr int32_t kControlButtonHeight = 23;
inline constexpr int32_t kControlBarTop = 59;
inline constexpr int32_t kControlBarMargin = 3;

// Two rows per button, in button order: the pressed picture, then the released one.
inline constexpr SideNameRow kControlBarPictures[2 * kControlBarButtons] = {
    {"dleft03", "gdleft03", "rdleft03"},    {"upleft03", "gupleft3", "rupleft3"},     // 0 undo
    {"dleft07", "gdleft07", "rdleft07"},    {"upleft07", "gupleft7", "rupleft7"},     // 1 mount
    {"dleft08", "gdleft08", "rdleft08"},    {"upleft08", "gupleft8", "rupleft8"},     // 2 embark
    {"dleft04", "gdleft04", "rdleft04"},    {"upleft04", "gupleft4", "rupleft4"},     // 3 upgrade
    {"dright04", "gdright4", "rdright4"},   {"right04", "gright04", "right04r"},      // 4 air / ground
    {"aterdn", "gterdn", "rterdn"},         {"aterup", "gterup", "rterup"},           // 5 terrain
    {"dleft09", "gdleft09", "rdleft09"},    {"upleft09", "gupleft9", "rupleft9"},     // 6 disband
    {"alnamedn", "genamedn", "runamedn"},   {"alnameup", "genameup", "runameup"},     // 7 name
    {"dleft01", "gdleft01", "rdleft01"},    {"upleft01", "gupleft1", "rupleft1"},     // 8 elite
    {"dleft06", "gdleft06", "rdleft06"},    {"upleft06", "gupleft6", "rupleft6"},     // 9 supply
    {"dleft02", "gdleft02", "rdleft02"},    {"upleft02", "gupleft2", "rupleft2"},     // 10 replacements
    {"asavedn", "gsavedn", "rsavedn"},      {"asaveup", "gsaveup", "rsaveup"},        // 11 save
    {"dleft05", "gdleft05", "rdleft05"},    {"upleft05", "gupleft5", "rupleft5"},     // 12 next unit
    {"alrecd", "gerecd", "rurecd"},         {"alrecu", "gerecu", "rurecu"},           // 13 recon
    {"dright02", "gdright2", "rdright2"},   {"right02", "gright02", "right02r"},      // 14 info
    {"dright01", "gdright1", "rdright1"},   {"right01", "gright01", "right01r"},      // 15 strategy map
    {"dright03", "gdright3", "rdright3"},   {"right03", "gright03", "right03r"},      // 16 forces
    {"acasd", "gcasd", "rcasd"},            {"acasu", "gcasu", "rcasu"},              // 17 casualties
    {"adeployd", "gdeployd", "rdeployd"},   {"adeploy", "gdeploy", "rdeploy"},        // 18 deploy
    {"dright05", "gdright5", "rdright5"},   {"right05", "gright05", "right05r"},      // 19 purchase
    {"acommdn", "gcommdn", "rcommdn"},      {"acommup", "gcommup", "rcommup"},        // 20 comment
    {"afastdn", "gfastdn", "rfastdn"},      {"afastup", "gfastup", "rfastup"},        // 21 step
    {"afordn", "gfordn", "rfordn"},         {"aforup", "gforup", "rforup"},           // 22 play
    {"arevdn", "grevdn", "rrevdn"},         {"arevup", "grevup", "rrevup"},           // 23 rewind
    {"dright06", "gdright6", "rdright6"},   {"right06", "gright06", "right06r"},      // 24 end turn
};

// The status-line help of each button.
inline constexpr const char* kControlBarHelp[kControlBarButtons] = {
    "Undo Move",          "Mount Unit",     "Embark",         "Upgrade Unit",   "Air To Ground Toggle",
    "Display Terrain",    "Disband Unit",   "Name Unit",      "Elite Replacements", "Supply Unit",
    "Replacements",       "Save Game",      "Next Unit",      "Recon Window",   "Info Window",
    "Strategy Map",       "Review Forces",  "Casualties",     "Deploy Units",   "Purchase Units",
    "E-Mail Comment",     "E-Mail Step",    "E-Mail Play",    "E-Mail Rewind",  "End Turn",
};

// The order in which the click handlers are set.
inline constexpr int32_t kClickHandlerOrder[kControlBarButtons] = {14, 16, 19, 15, 11, 13, 18, 3,  17, 7, 8,  10, 0,
                                                                   12, 9,  1,  2,  6,  4,  20, 22, 21, 23, 24, 5};

// Keys: letters (matched without regard to case), Tab and the slash key's code, with the Ctrl modifier for the
// roll-up toggles of the floating windows.
inline constexpr uint8_t kTabKey = 9;
inline constexpr uint8_t kSlashKey = 191;
inline constexpr uint8_t kNoModifier = 0;
inline constexpr uint8_t kCtrlModifier = 2;
inline constexpr int16_t kKeyTableCapacity = 24;

// A key bound to a button: pressing it works as a click on the button while the button is enabled.
struct ButtonKey {
    uint8_t key;
    int32_t button;
};
// In table order; 'j' is refused during an e-mail game.
inline constexpr ButtonKey kButtonKeys[] = {
    {'n', kNextUnitButton}, {'b', kEmbarkButton},  {'u', kUpgradeButton},       {'a', kAirGroundButton},
    {'t', kTerrainButton},  {'d', kDisbandButton}, {'j', kNameButton},          {'e', kEliteButton},
    {'s', kSupplyButton},   {'r', kReplacementsButton}, {'m', kMountButton},    {'z', kUndoButton},
    {kTabKey, kNextUnitButton},
};
