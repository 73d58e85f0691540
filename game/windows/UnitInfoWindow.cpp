/*
 * Keeps a small floating panel in step with one chosen unit. ShowUnitAt only stores a pointer to
 * the unit found at a hex; a timer then calls Refresh, which compares the live record with a copy
 * of what was last shown and rewrites the text fields when they differ. Layout builds the fields
 * for the current side's look and runs again when the side theme changes, after which the copy is
 * marked stale so that the next tick fills the new fields. Create deletes the previous window
 * before making another, so gUnitInfoWindow names the one in use.
 */
#include "game/windows/UnitInfoWindow.h"

#include "framework/base/MakeOrThrow.h"

#include <cstdio>
#include <string>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zString.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/windows/EquipmentDataSheet.h"

namespace {

// The labels of the 19 lines; lines 0, 1, 6 and 17 take theirs from the unit.
const char kLineLabels[UnitInfoWindow::kLineCount][32] = {
    " ",          " ",          "Ammo:",      "Fuel:",       "Suppression:", "Experience:", " ",
    "Movement:",  "Spotting:",  "Range:",     "Initiative:", "Soft Attk:",   "Hard Attk:",  "Air Attk:",
    "Naval Attk:", "Ground Def:", "Air Def:", "Close Def:",  "Target Type:",
};
// Positions in kLineLabels. Moving a label in the table means changing these, and the plain line
// numbers in Layout and ShowValues, with it.
enum : int32_t { kClassLine = 0, kCoreLine = 1, kAmmoLine = 2, kFuelLine = 3, kModeLine = 6, kCloseDefLine = 17 };
// The labels the partial draw repaints along with the values: those that change from one unit to the next. The
// first three name the unit and are emptied with the values; the defence label goes back to its own text.
constexpr int32_t kVariableLabels[] = {kClassLine, kCoreLine, kModeLine, kCloseDefLine};
constexpr int32_t kUnitLabels[] = {kClassLine, kCoreLine, kModeLine};

const char* const kCloseUp[3] = {"ainfoup.bmp", "ginfoup.bmp", "rinfoup.bmp"};
const char* const kCloseDown[3] = {"ainfodn.bmp", "ginfodn.bmp", "rinfodn.bmp"};

constexpr int32_t kContentWidth = 131;
constexpr int32_t kContentHeight = 198;
constexpr int32_t kLabelLeft = 4;
constexpr int32_t kValueLeft = 76;
constexpr int32_t kValueRight = 121;

bool StandsAt(const UnitRecord& unit, const zPoint& hex)
{
    // A record of strength 0 must not match by its old coordinates. The casts need a hex that is
    // not negative, which findUnitAtHex has checked before.
    return unit.strength != 0 && unit.x == uint32_t(hex.mX) && unit.y == uint32_t(hex.mY);
}

bool AtViewedLevel(const UnitRecord& unit)
{
    return equipmentRow(currentEquipmentRow(unit)).moveMedium == viewAirLevel;
}

// An enemy unit is shown once seen, or always while hidden units are off.
bool Counts(const UnitRecord& unit)
{
    return unit.seen != 0 || hiddenUnitsOption == 0;
}

void Format(char (&out)[32], const char* format, int32_t value)
{
    std::snprintf(out, sizeof out, format, int(value));
}

}  // namespace

const SideArt unitInfoWindowArt("ainfowin.bmp", 1090, zColor(47, 71, 47), "ginfowin.bmp", 1091, zColor(191, 131, 47),
                                "rinfowin.bmp", 1092, zColor(43, 59, 59));
const zColor infoWarningColor(255, 0, 0);
UnitInfoWindow* gUnitInfoWindow = nullptr;

namespace {
// The one window; whoever deletes it first (Destroy, or the window system at its end) leaves gUnitInfoWindow null.
GlobalOwner<UnitInfoWindow> unitInfoWindowOwner(gUnitInfoWindow);
}  // namespace

// Searches in four passes, and within a pass the first match in slot order wins: own unit at the
// viewed level, the other side's at that level, then own and other at either level. With the air
// level in view, an enemy aircraft is thus found before a friendly ground unit on the same hex.
UnitRecord* findUnitAtHex(const zPoint& hex)
{
    if (hex.mX < 0 || hex.mY < 0 || hex.mX >= int32_t(kOffMap) || hex.mY >= int32_t(kOffMap)) return nullptr;
    const unsigned own = currentSide < kSideCount ? currentSide : 0;
    const unsigned other = 1 - own;
    // While one side's orders are carried out before the other side's player (a replay, the computer's turn), that
    // player looks at their own units and at the other side's only where their units see them.
    const bool watched = watchingSide() >= 0;
    auto first = [&](unsigned side, bool enemy, bool levelOnly) -> UnitRecord* {
        for (unsigned slot = 0; slot < unsigned(kUnitSlots); ++slot) {
            UnitRecord* unit = unitRecordOf(slot, side);
            if (!StandsAt(*unit, hex)) continue;
            // While watched, units of both sides must be shown to the watcher. Otherwise own units
            // pass untested and only the other side's go through Counts.
            if (watched ? !isShownToWatcher(*unit, uint8_t(side)) : enemy && !Counts(*unit)) continue;
            if (levelOnly && !AtViewedLevel(*unit)) continue;
            return unit;
        }
        return nullptr;
    };
    if (UnitRecord* unit = first(own, false, true)) return unit;
    if (UnitRecord* unit = first(other, true, true)) return unit;
    if (UnitRecord* unit = first(own, false, false)) return unit;
    return first(other, true, false);
}

UnitInfoWindow* UnitInfoWindow::Create()
{
    // The old window goes first: a new one made before that would overwrite the pointer through
    // which the old one is owned.
    unitInfoWindowOwner.Reset();
    // The window makes itself gUnitInfoWindow, and so the owner's.
    MakeOrThrow<UnitInfoWindow>();
    return gUnitInfoWindow;
}

void UnitInfoWindow::Destroy()
{
    unitInfoWindowOwner.Reset();
}

UnitInfoWindow::UnitInfoWindow()
    : mTextColors{zColor(191, 159, 59), zColor(59, 0, 0), zColor(171, 187, 187)},
      mRefreshTimer(this, &UnitInfoWindow::Refresh)
{
    SetFloatingOwner(true, gMainFrameWindow);
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    // The timer is a member of the window, so it must not delete itself when it stops.
    mRefreshTimer.SetDeleteWhenStopped(false);
    mRefreshTimer.SetRepeatCount(0);
    mRefreshTimer.SetDelay(0);
    // The refresh looks at every tick for a change, but a tick with nothing changed need not come: what changes a
    // unit runs from the message loop, which asks again afterwards.
    mRefreshTimer.SetQuietQuery(
        [](void* window, uint32_t) {
            return static_cast<const UnitInfoWindow*>(window)->NeedsRefresh() ? 0 : kTimerQuietUntilChanged;
        },
        this);
    // Started before Layout has made the fields; NeedsRefresh answers false while the first label
    // is null, so an early tick does nothing.
    mRefreshTimer.Start();
    Open();
    SetContentSize(kContentWidth, kContentHeight);
    Layout();
    SetDragRegion(zRect(10, 0, 116, 12));
    if (gTheApplication != nullptr) {
        // The pair registers Layout for theme changes and takes it back later. The second part
        // tests the application again because it may be gone before this window.
        mThemeHook = ScopedHook(
            [this] { gTheApplication->Register(gSideThemeCommand, this, &UnitInfoWindow::Layout); },
            [this] {
                if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
            });
    }
    mShownUnit = nullptr;
    mShownCopy.strength = 0;
    CenterOnScreen();
    // Set last, so that an exception in a step above leaves the global pointer untouched.
    gUnitInfoWindow = this;
}

UnitInfoWindow::~UnitInfoWindow()
{
    if (gUnitInfoWindow == this) gUnitInfoWindow = nullptr;
    mRefreshTimer.Stop();
}

void UnitInfoWindow::DeleteContents()
{
    for (int32_t i = 0; i < kLineCount; ++i) {
        mLabels[i].reset();
        mValues[i].reset();
    }
    // The text fields were given plain pointers to these fonts, so the fonts go after them.
    mBoldFont.reset();
    mRegularFont.reset();
    mBackground.reset();
    mCloseButton.reset();
}

void UnitInfoWindow::Layout(int32_t)
{
    DeleteContents();
    const uint32_t theme = CurrentSideTheme() < 3 ? CurrentSideTheme() : 0;
    const zColor& textColor = mTextColors[theme];
    mBackColor = unitInfoWindowArt.Color();

    mBackground.reset(MakeOrThrow<zPicture>(DrawingPort(), unitInfoWindowArt.Picture()));
    const zPoint size = mBackground->GetSize();
    SetContentSize(size.mX, size.mY);
    mBackground->MoveTo(0, 0);

    int32_t lineHeight = 0;
    {
        zPortFocus focus(DrawingPort());
        mBoldFont.reset(MakeOrThrow<zFont>(zString("Arial"), int16_t(10), int32_t(1)));
        mRegularFont.reset(MakeOrThrow<zFont>(zString("Arial"), int16_t(10), int32_t(0)));
        lineHeight = mBoldFont->GetFontHeight();
        // Text frames are filled with the port's fore colour: the background's.
        DrawingPort()->SetForeColor(mBackColor);
    }

    int32_t y = 11;
    for (int32_t i = 0; i < kLineCount; ++i) {
        if (i == 2 || i == 6 || i == 11 || i == 15 || i == 18) y += 2;
        zString label;
        label.AssignText(kLineLabels[i]);
        mLabels[i].reset(MakeOrThrow<zStyledText>(DrawingPort(), label));
        mValues[i].reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
        mLabels[i]->SetFont(mBoldFont.get());
        mLabels[i]->SetJustify(zStyledText::kRight);
        mLabels[i]->SetFrame(kLabelLeft, y, kValueLeft, y + lineHeight);
        mValues[i]->SetFont(mRegularFont.get());
        mValues[i]->SetJustify(1);
        mValues[i]->SetFrame(kValueLeft, y, kValueRight, y + lineHeight);
        for (zStyledText* text : {mLabels[i].get(), mValues[i].get()}) {
            text->SetForeColor(textColor);
            text->SetBackColor(mBackColor);
            text->SetOpaque(1);
        }
        y += lineHeight;
    }
    // The class name runs across the window.
    const zRect& classFrame = mLabels[kClassLine]->GetFrame();
    mLabels[kClassLine]->SetFrame(kLabelLeft, classFrame.mTop, 119, classFrame.mBottom);
    mLabels[kClassLine]->SetJustify(zStyledText::kCentered);
    // The label's frame has just changed, but only in its left and right, so the top and bottom
    // read through classFrame still hold. The value shrinks to a one-pixel strip that does not
    // cover the name.
    mValues[kClassLine]->SetFrame(120, classFrame.mTop, kValueRight, classFrame.mBottom);
    // This rectangle is also a signal: Refresh redraws with exactly it, and Draw takes an equal
    // rectangle to mean that just the changing text is wanted.
    mValuesRect.Set(kValueLeft, 12, kValueRight, mLabels[kLineCount - 1]->GetFrame().mBottom);

    mCloseButton.reset(PushButton::Create(this, zRect(2, 1, 10, 10), kCloseDown[theme], kCloseUp[theme]));
    mCloseButton->SetClickHandler(this, &UnitInfoWindow::HideClicked);
    // The control stays for the run (the placement memory keeps it): a new side only changes its pictures.
    if (mRollUp == nullptr) mRollUp.reset(RollUpControl::Create(this));
    else mRollUp->BuildButtons();
    // What was shown is shown again in the new look at the next tick.
    mShownCopyOf = nullptr;
    // With a unit chosen, the cleared mShownCopyOf forces a refresh. With none, strength 0 says
    // the panel is already blank, as the new fields are.
    mShownCopy.strength = 0;
    InvalidateRect(kEmptyRect);
}

const zStyledText* UnitInfoWindow::Label(int32_t line) const
{
    return line >= 0 && line < kLineCount ? mLabels[line].get() : nullptr;
}

const zStyledText* UnitInfoWindow::Value(int32_t line) const
{
    return line >= 0 && line < kLineCount ? mValues[line].get() : nullptr;
}

zColor UnitInfoWindow::ValueColor(int32_t line) const
{
    const zStyledText* value = Value(line);
    return value != nullptr ? value->GetFormat().foreColor : zColor(0, 0, 0);
}

void UnitInfoWindow::ShowUnitAt(const zPoint& hex)
{
    // Only the choice is stored; the text follows at a later tick. A hex where no unit is found
    // gives null, which empties the panel.
    mShownUnit = findUnitAtHex(hex);
}

void UnitInfoWindow::SetLine(zStyledText* text, const char* value)
{
    zString s;
    s.AssignText(value);
    text->Assign(s);
}

bool UnitInfoWindow::NeedsRefresh() const
{
    if (mLabels[0] == nullptr) return false;
    if (mShownUnit == nullptr) return mShownCopy.strength != 0;
    const UnitRecord& unit = *mShownUnit;
    // The address is compared as well as the values, so another unit with equal figures still
    // counts as a change. Ammunition going from 5 to 4 is enough to answer true.
    return !(mShownCopyOf == mShownUnit && unit.fuel == mShownCopy.fuel && unit.ammo == mShownCopy.ammo &&
             unit.suppression == mShownCopy.suppression && unit.x == mShownCopy.x && unit.y == mShownCopy.y &&
             unit.strength == mShownCopy.strength);
}

void UnitInfoWindow::Refresh()
{
    if (!NeedsRefresh()) return;
    if (mShownUnit == nullptr) {
        for (const std::unique_ptr<zStyledText>& value : mValues) SetLine(value.get(), "");
        for (int32_t line : kUnitLabels) SetLine(mLabels[line].get(), "");
        SetLine(mLabels[kCloseDefLine].get(), kLineLabels[kCloseDefLine]);
        mShownCopy.strength = 0;
        mShownCopyOf = nullptr;
        Redraw(mValuesRect);
        return;
    }
    const UnitRecord& unit = *mShownUnit;
    // Copied before the drawing, so that the next NeedsRefresh is measured against the state these
    // texts are made from.
    mShownCopy = unit;
    mShownCopyOf = mShownUnit;
    ShowValues(unit);
    Redraw(mValuesRect);
}

void UnitInfoWindow::ShowValues(const UnitRecord& unit)
{
    const uint32_t theme = CurrentSideTheme() < 3 ? CurrentSideTheme() : 0;
    const zColor& textColor = mTextColors[theme];
    const EquipmentRecord& e = equipmentRow(unit.equipment);
    // Movement is read from the row that currentEquipmentRow gives, the combat figures from the
    // unit's own equipment, and the fuel limit from the transport when there is one.
    const EquipmentRecord& moving = equipmentRow(currentEquipmentRow(unit));
    const int32_t maxFuel = unit.transport != 0 ? equipmentRow(unit.transport).maxFuel : e.maxFuel;
    char text[32];

    SetLine(mLabels[kClassLine].get(), unitClassName(e.equipClass));
    // "Auxiliary" needs a campaign and a known slot at or past kCoreSlots; outside a campaign, or
    // with kNoSlot, the label is "Core".
    SetLine(mLabels[kCoreLine].get(),
            isCampaignGame() && unitSlotOf(&unit) >= kCoreSlots && unitSlotOf(&unit) != kNoSlot ? "Auxiliary" : "Core");
    // The shared mode names end in a blank (the purchase sheet runs them on); here the name stands alone and
    // right-justified, so the blank is left out.
    std::string mode = e.moveMode < kMoveModeCount ? moveModeNames[e.moveMode] : "";
    while (!mode.empty() && mode.back() == ' ') mode.pop_back();
    SetLine(mLabels[kModeLine].get(), mode.c_str());
    SetLine(mLabels[kCloseDefLine].get(), e.moveMode == 6 ? "ASW Def:" : "Close Def:");

    std::snprintf(text, sizeof text, "%d/%d", int(unit.ammo), int(e.maxAmmo));
    SetLine(mValues[kAmmoLine].get(), text);
    // Integer halves: for a maximum of 5 the limit is 2, so 2 keeps the normal colour and 1 turns
    // red. The colour is set either way because the field may still be red from the last unit.
    mValues[kAmmoLine]->SetForeColor(unit.ammo < e.maxAmmo / 2 ? infoWarningColor : textColor);
    std::snprintf(text, sizeof text, "%d/%d", int(unit.fuel), int(maxFuel));
    SetLine(mValues[kFuelLine].get(), text);
    mValues[kFuelLine]->SetForeColor(unit.fuel < maxFuel / 2 ? infoWarningColor : textColor);

    const char* ground = e.equipClass == AIRDEFENSE ? "[%d]" : "%d";
    // Pairs a value with its line and format. Experience joins two fields: level 2 with experience
    // 45 reads 245.
    const struct {
        int32_t line;
        const char* format;
        int32_t value;
    } numbers[] = {
        {4, "%d", unit.suppression},
        {5, "%d", int32_t(unit.experienceLevel) * 100 + unit.experience},
        {7, "%d", moving.maxMove},
        {8, "%d", e.spotRange},
        {9, "%d", e.range},
        {10, "%d", e.initiative},
        {11, ground, e.softAttack},
        {12, ground, e.hardAttack},
        {13, airAttackBracketed(e) ? "[%d]" : "%d", e.airAttack},
        {14, "%d", e.navalAttack},
        {15, "%d", e.groundDefense},
        {16, "%d", e.airDefense},
        {17, "%d", e.closeDefense},
    };
    for (const auto& n : numbers) {
        Format(text, n.format, n.value);
        SetLine(mValues[n.line].get(), text);
    }
    SetLine(mValues[18].get(), e.targetType < uint32_t(kTargetTypeCount) ? targetTypeShortNames[e.targetType] : "");
}

void UnitInfoWindow::FillAndDraw(zStyledText* text)
{
    // FillRect paints with the port's fore colour, so that is set first. Filling the whole frame
    // clears a longer old text, such as "10/10", before "9/10" is drawn.
    DrawingPort()->SetForeColor(mBackColor);
    DrawingPort()->FillRect(text->GetFrame());
    text->Draw();
}

void UnitInfoWindow::Draw(const zRect& rect)
{
    // DeleteContents leaves the background and the lines null together, so this one test also
    // keeps the loops below from null fields.
    if (mBackground == nullptr) return;
    if (rect == mValuesRect) {
        for (const std::unique_ptr<zStyledText>& value : mValues) FillAndDraw(value.get());
        for (int32_t line : kVariableLabels) FillAndDraw(mLabels[line].get());
        return;
    }
    mBackground->Draw();
    for (int32_t i = 0; i < kLineCount; ++i) {
        mLabels[i]->Draw();
        mValues[i]->Draw();
    }
}

void UnitInfoWindow::HideClicked()
{
    // The window is hidden, not deleted, so the chosen unit and the timer stay. The hooks are
    // optional; they put the info button up and enable its command again.
    Hide();
    if (gMainButtonStateHook != nullptr) gMainButtonStateHook(kInfoButton, PushButton::kStateUp);
    if (gMainCommandEnableHook != nullptr) gMainCommandEnableHook("info", true);
}
