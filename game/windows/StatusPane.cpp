/*
 * Runs the status strip: it keeps what is to be shown as state and redraws the whole pane whenever
 * that state changes. Calls arrive through the hooks set by installStatusPane and the free
 * functions at the end, which do nothing to the display while gStatusPane is null. Draw picks the
 * content by priority: the help message, then the two combat texts, then the notice lines, then
 * the ordinary report. Tick handles what changes without a call, namely expired lines, a shown
 * unit that has moved and a hex that has changed hands.
 */
#include "game/windows/StatusPane.h"

#include "framework/base/MakeOrThrow.h"
#include "framework/base/ScopedInstall.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"

StatusPane* gStatusPane = nullptr;
zString gStatusMessage;
// The position of the shown unit as last noted; Tick compares the unit's record with it to notice
// a move.
zPoint gShownUnitHex;
const zPoint kNullHex(-1, -1);
// The starting value lasts until RebuildSideArt sets the one for the current art side.
int16_t gStatusTextTop = 13;
// The left and right edges of the centred word "attacks", kept by PlaceAttackWord so that the
// texts on either side can stop short of it.
int16_t gAttackWordLeft = 0;
int16_t gAttackWordRight = 0;

namespace {

constexpr uint32_t kAnchorAttached = 0x40000;

SideNameRow kBackdropNames[1] = {{"altrept", "getrept", "rutrept"}};
// Logos and medals are ordered ge, al, ru, while the backdrop row runs al, ge, ru, so one index
// does not fit both.
const char* const kLogoNames[StatusPane::kLogoCount] = {"ge-logo", "al-logo", "ru-logo"};
const char* const kMedalStems[StatusPane::kMedalRows] = {"gmedal", "amedal", "rmedal"};
const char* const kTransportNames[2] = {"LghtTrck", "HvyTrck"};

int16_t TextTopOfSide() { return CurrentSideTheme() == 1 ? 13 : 8; }

// What the report of a hex says of who holds it: its owner and its flag, as the map has them now (none off the map).
uint32_t hexHolding(const zPoint& hex)
{
    // Off the map there is nothing to look up, and the negative coordinates must not reach
    // getMapData as huge unsigned values.
    if (hex == kNullHex) return 0xFFFFFFFFu;
    const uint32_t column = uint32_t(hex.mX), row = uint32_t(hex.mY);
    // Owner and flag are packed into one number so that a single comparison finds a change in
    // either: owner 2 and flag 5 give 0x00020005.
    return uint32_t(getMapData(column, row, OWNER_LAYER)) << 16 | getMapData(column, row, FLAG_LAYER);
}

// The one pane; whoever deletes it first (DestroyInstance, or its window's DeleteChildren) leaves gStatusPane null.
GlobalOwner<StatusPane> statusPaneOwner(gStatusPane);

}  // namespace

// ---- ThreeLineText ----

void ThreeLineText::Clear()
{
    first.Clear();
    second.Clear();
    third.Clear();
}

bool ThreeLineText::IsEmpty() const { return first.IsEmpty() && second.IsEmpty() && third.IsEmpty(); }

// ---- construction ----

StatusPane::StatusPane(zWindow* owner, const zRect& frame) : zPane(owner, frame), mCursorHex(kNullHex)
{
    // Set before anything below can throw; the handler at the end takes it back.
    gStatusPane = this;
    try {
        SetOffscreen(zTriState(1));
        SetWantsMouseMoved(zTriState(1));
        SetStateFlag(0);
        Open();
        SetWantsTicks(zTriState(1));
        zCommandCode id;
        id.InitFromText("stat");
        SetId(id);
        SetAnchor(kAnchorEdgeLeft, kTieLeft, kAnchorAttached);
        SetAnchor(kAnchorEdgeRight, kTieRight, kAnchorAttached);
        SetAnchor(kAnchorEdgeTop, kTieTop, kAnchorAttached);
        // The bottom edge is tied to the owner's top like the top edge, so the strip keeps its
        // height while its width follows the owner.
        SetAnchor(kAnchorEdgeBottom, kTieTop, kAnchorAttached);
        // RebuildSideArt uses mLines without a null check, so it has to be made before that call.
        mLines.reset(MakeOrThrow<ThreeLineText>());
        {
            zPortFocus focus(this);
            mFont.reset(MakeOrThrow<zFont>(zString("Arial"), int16_t(10), int32_t(0)));
        }
        mTextPane.reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
        mTextPane->SetFont(mFont.get());
        mTextPane->SetFrame(GetFrame());
        mTextPane->SetOpaque(0);
        mTextPane->SetForeColor(TextColor(false));
        CreatePictures();
        // Comes after the font, texts and pictures, since it measures the attack word and redraws
        // the pane with them.
        RebuildSideArt();
        Show();
    } catch (...) {
        // A constructor that throws does not get its own destructor run, so the global would be
        // left pointing at a dead pane.
        if (gStatusPane == this) gStatusPane = nullptr;
        throw;
    }
}

StatusPane::~StatusPane()
{
    // Clears the global only while it still names this pane, so that another pane's registration
    // is left alone.
    if (gStatusPane == this) gStatusPane = nullptr;
}

void StatusPane::CreatePictures()
{
    try {
        CreatePicturesOf(DrawingPort());
    } catch (...) {
        // The pane's pictures fail as its other allocations do.
        ThrowException(exNilPtr);
    }
}

void StatusPane::CreatePicturesOf(zPort* port)
{
    // Every picture of the pane is drawn masked wherever its canvas takes a mask.
    for (int32_t i = 0; i < kLogoCount; ++i) {
        mLogos[i].reset(MakeOrThrow<zPicture>(port, kLogoNames[i]));
        mLogos[i]->SetHighlight(true);
    }
    for (int32_t row = 0; row < kMedalRows; ++row)
        for (int32_t i = 0; i < kMedalsPerRow; ++i) {
            // The number is one-based with two digits: row 0, index 0 gives "gmedal01".
            const zString name("%s%02d", kMedalStems[row], int(i + 1));
            mMedals[row][i].reset(MakeOrThrow<zPicture>(port, name.GetText()));
            mMedals[row][i]->SetHighlight(true);
        }
    for (int32_t i = 0; i < 2; ++i) {
        mTransportIcons[i].reset(MakeOrThrow<zPicture>(port, kTransportNames[i]));
        mTransportIcons[i]->SetHighlight(true);
    }
}

StatusPane* StatusPane::Create(zWindow* owner, const zRect& ownerFrame)
{
    // The old pane goes first, because the new one's constructor overwrites gStatusPane, after
    // which the old one could no longer be reached through it.
    statusPaneOwner.Reset();
    // The pane makes itself gStatusPane, and so the owner's.
    return MakeOrThrow<StatusPane>(owner, zRect(kFrameInset, 0, ownerFrame.mRight - kFrameInset, kFrameBottom));
}

void StatusPane::DestroyInstance()
{
    statusPaneOwner.Reset();
}

// ---- colours, art and geometry ----

zColor StatusPane::TextColor(bool alert)
{
    if (alert) return zColor(255, 0, 0);
    return CurrentSideTheme() == 1 ? zColor(191, 183, 75) : zColor(0, 0, 0);
}

void StatusPane::SetForeColor(const zColor& color)
{
    // The colour becomes the text pane's background; the colour of the letters comes from
    // TextColor at each DrawText.
    if (mTextPane != nullptr) mTextPane->SetBackColor(color);
    zPane::SetForeColor(color);
}

void StatusPane::RebuildSideArt()
{
    // Dropped before the new one is made, so if that fails the pointer is null and DrawBackdrop
    // skips it.
    mBackdrop.reset();
    gStatusTextTop = TextTopOfSide();
    mBackdrop.reset(CreateSideRepeatingPicture(DrawingPort(), 0, kBackdropNames));
    mBackdrop->SetRect(GetFrame());
    if (mTextPane != nullptr) mTextPane->SetForeColor(TextColor(false));
    PlaceAttackWord();
    mCursorHex = kNullHex;
    mReportMode = 1;
    mLines->Clear();
    RedrawNow();
}

bool StatusPane::ParentResized(int32_t width, int32_t height)
{
    // The base class goes first so that GetFrame below gives the new width.
    const bool answer = zPane::ParentResized(width, height);
    // The constructor makes the backdrop after the logos, medals and icons, so a backdrop here
    // means that those pointers are filled too. A resize that comes earlier is left to the base
    // class.
    if (mBackdrop != nullptr) {
        for (const std::unique_ptr<zPicture>& p : mLogos) p->UpdateCanvas();
        for (auto& row : mMedals)
            for (const std::unique_ptr<zPicture>& p : row) p->UpdateCanvas();
        for (const std::unique_ptr<zPicture>& p : mTransportIcons) p->UpdateCanvas();
        if (zPicture* tile = mBackdrop->Picture()) tile->UpdateCanvas();
        mBackdrop->SetRect(GetFrame());
        PlaceAttackWord();
        RedrawNow();
    }
    return answer;
}

void StatusPane::PlaceAttackWord()
{
    // In a frame 600 wide with a word 41 wide, the middle is 300 and the halved width 20, which
    // gives edges 280 and 320.
    const int32_t w = TextWidth(zString("attacks"));
    const int32_t h = int32_t(GetFrame().Width()) / 2;
    gAttackWordLeft = int16_t(h - w / 2);
    gAttackWordRight = int16_t(h + w / 2);
}

int32_t StatusPane::TextWidth(const zString& text)
{
    // Without a font the width is 0, and both attack word edges fall on the middle.
    if (mFont == nullptr) return 0;
    zPortFocus focus(this);
    return mFont->GetStringWidth(text);
}

const zPicture* StatusPane::Logo(int32_t index) const
{
    return index >= 0 && index < kLogoCount ? mLogos[index].get() : nullptr;
}

const zPicture* StatusPane::Medal(int32_t row, int32_t index) const
{
    return row >= 0 && row < kMedalRows && index >= 0 && index < kMedalsPerRow ? mMedals[row][index].get() : nullptr;
}

const zPicture* StatusPane::TransportIcon(int32_t index) const
{
    return index >= 0 && index < 2 ? mTransportIcons[index].get() : nullptr;
}

// ---- the message and the notices ----

void StatusPane::SetMessage(const zString& text)
{
    // Setting the same text again costs no redraw. The message is a global, so it outlives the
    // pane and shows in the next one.
    if (text == gStatusMessage) return;
    gStatusMessage = text;
    // A help text shows as soon as it is set, so that it follows the pointer over the control bar.
    RedrawNow();
}

void StatusPane::ShowLines(const zString& first, int32_t duration, const zString& second, const zString& third)
{
    mLines->first = first;
    mLines->second = second;
    mLines->third = third;
    // Drawn before the timeout is set, so the time spent drawing does not shorten the display.
    RedrawNow();
    // The lines stay for twice the given duration: 1500 gives 3000 milliseconds. A duration of 0
    // sets no deadline, and the lines stay until something else clears them.
    SetMessageTimeout(uint32_t(duration) * 2u);
}

void StatusPane::ShowTwoLines(const char* attacker, const char* defender)
{
    mAttackerText.AssignText(attacker != nullptr ? attacker : "");
    mDefenderText.AssignText(defender != nullptr ? defender : "");
    // While this is set, Draw prefers the combat texts to the notice lines, and TrackHex ignores
    // the pointer. ClearLines ends it.
    mTwoTexts = 1;
    mLines->Clear();
    RedrawNow();
    // Set after the redraw, which therefore still sees the earlier value.
    mEstimateDone = 1;
}

void StatusPane::ClearLines()
{
    mTwoTexts = 0;
    mAttackerText.Clear();
    mDefenderText.Clear();
    mLines->Clear();
    SetMessageTimeout(0);
    RedrawNow();
}

void StatusPane::SetMessageTimeout(uint32_t milliseconds)
{
    mLinesArmed = milliseconds != 0 ? 1 : 0;
    // The sum may wrap past 32 bits; Tick and TickQuietFor allow for that by comparing signed
    // differences.
    mLinesDeadline = milliseconds != 0 ? GetMilliseconds() + milliseconds : 0;
}

// ---- the selection and the pointer ----

void StatusPane::ShowUnit(const UnitRecord* unit)
{
    // The same unit again is not redrawn here; its moves are picked up by Tick.
    if (unit == mShownUnit) return;
    if (unit != nullptr) {
        // Only the pointer is kept, and Tick reads through it, so the record must stay valid until
        // another unit is shown or ClearUnit is called.
        mShownUnit = unit;
        mReportMode = 2;
        mEstimateDone = 0;
        gShownUnitHex.Set(unit->x, unit->y);
    } else {
        ClearUnit();
    }
    RedrawNow();
}

void StatusPane::ClearUnit()
{
    mShownUnit = nullptr;
    mReportMode = 1;
    gShownUnitHex.Set(0, 0);
    mEstimateDone = 0;
    // Drawn into the offscreen picture now, shown at the next paint.
    if (mOffscreenPort != nullptr) {
        zPortFocus focus(mOffscreenPort);
        Draw(kEmptyRect);
    }
    InvalidateRect(kEmptyRect);
}

void StatusPane::NewTurn()
{
    // A set flag means that this turn's weather has been rolled already. It is used up here
    // instead of rolling a second time, and the next turn forecasts again.
    if (weatherRolledByTurnScreen != 0)
        weatherRolledByTurnScreen = 0;
    else
        ForecastWeather();
    mCursorHex = kNullHex;
    mReportMode = 1;
    mLines->Clear();
    mEstimateDone = 0;
    RedrawNow();
}

void StatusPane::TrackHex(const zPoint& hex)
{
    // The hex under the pointer stays fixed while the combat texts show.
    if (hex == mCursorHex || mTwoTexts != 0) return;
    // A null hex is dropped while the pointer is outside the map, so the last real hex is kept; a
    // real hex is taken in either case.
    if (mCursorInMap != 0 || hex != kNullHex) mCursorHex = hex;
    RedrawNow();
}

void StatusPane::SetCursorInMap()
{
    if (mCursorInMap != 0) return;
    mCursorInMap = 1;
    // The report of the hex the pointer rests on comes back with it.
    RedrawNow();
}

void StatusPane::ClearCursorInMap()
{
    if (mCursorInMap == 0) return;
    mCursorInMap = 0;
    // What belonged to the pointer (its hex, the unit there) goes with it.
    RedrawNow();
}

// ---- the tick ----

void StatusPane::Tick()
{
    bool changed = false;
    // The signed difference stays right when the clock wraps: with deadline 0xFFFFFFF0 and now
    // 0x10 it is 32, so the lines have expired. At exactly the deadline it is 0, and they stay for
    // one more millisecond.
    if (mLinesArmed != 0 && int32_t(GetMilliseconds() - mLinesDeadline) > 0) {
        mLines->Clear();
        mLinesArmed = 0;
        mLinesDeadline = 0;
        changed = true;
    }
    if (mShownUnit != nullptr && (mShownUnit->x != gShownUnitHex.mX || mShownUnit->y != gShownUnitHex.mY)) {
        gShownUnitHex.Set(mShownUnit->x, mShownUnit->y);
        // The reported hex moves along with the unit, so the hex details match its new position.
        mCursorHex.Set(mShownUnit->x, mShownUnit->y);
        changed = true;
    }
    if (HexChangedHands()) changed = true;
    if (changed) RedrawNow();
}

bool StatusPane::HexChangedHands() const
{
    // Compares the map with what the last Draw recorded; the redraw that follows records the new
    // value, so one change causes one redraw.
    return mCursorInMap != 0 && hexHolding(mCursorHex) != mHexHoldingShown;
}

// Tells for how many milliseconds Tick would find nothing to do. Its tests mirror those in Tick,
// and a new reason to redraw there has to be added here as well, or it would be noticed late.
int32_t StatusPane::TickQuietFor(uint32_t now) const
{
    if (mShownUnit != nullptr && (mShownUnit->x != gShownUnitHex.mX || mShownUnit->y != gShownUnitHex.mY)) return 0;
    if (HexChangedHands()) return 0;
    if (mLinesArmed == 0) return kTimerQuietUntilChanged;
    // The lines go at the first tick past their deadline.
    const int32_t left = int32_t(mLinesDeadline - now);
    // Tick needs to be past the deadline, hence the extra one: with deadline 1000 and now 990 the
    // answer is 11, and at 1001 the difference is 1. A deadline already past gives 0.
    return left >= 0 ? left + 1 : 0;
}

// ---- drawing ----

void StatusPane::RedrawNow() { Redraw(kEmptyRect); }

void StatusPane::DrawBackdrop(const zRect&)
{
    zPortFocus focus(DrawingPort());
    if (mBackdrop != nullptr) mBackdrop->Draw(0);
}

void StatusPane::DrawText(const zString& text, const zRect& frame, int32_t justify, bool alert)
{
    // Recorded even when there is no text pane, so the list tells what the last Draw asked for;
    // Draw empties it at its start.
    mDrawnTexts.push_back({text, frame, justify, alert});
    if (mTextPane == nullptr) return;
    mTextPane->SetFrame(frame);
    // The one text pane draws all the strings, so alignment and colour are set each time and
    // nothing carries over from the string before.
    mTextPane->SetJustify(justify);
    mTextPane->SetForeColor(TextColor(alert));
    mTextPane->SetTextAndDraw(text);
}

void StatusPane::DrawPictureAt(zPicture* picture, int32_t x, int32_t y)
{
    // A missing picture is neither recorded nor drawn, so callers may pass a null lookup result.
    if (picture == nullptr) return;
    mDrawnPictures.push_back({picture, zPoint(x, y)});
    picture->MoveTo(x, y);
    picture->Draw(0);
}

void StatusPane::Draw(const zRect& rect)
{
    ++mDrawCount;
    // Noted before the early return for a hidden window; otherwise HexChangedHands would stay true
    // and every tick would redraw.
    mHexHoldingShown = hexHolding(mCursorHex);
    mDrawnTexts.clear();
    mDrawnPictures.clear();
    DrawBackdrop(rect);
    zWindow* window = OwningWindow();
    // Remembers that only the backdrop was drawn, which is the sign Paint looks for once the
    // window is visible again.
    mDrawnHidden = window == nullptr || !window->IsVisible() ? 1 : 0;
    if (mDrawnHidden != 0) return;
    if (gStatusMessage.IsEmpty()) {
        if (mTwoTexts != 0) {
            DrawCombatLine();
            DrawHexInfo();
        } else if (!mLines->IsEmpty()) {
            DrawHexInfo();
        } else {
            // The selected unit or the weather stays in view whatever the pointer rests on (a floating window,
            // the control bar, a dialog just closed).
            DrawReport(mCursorInMap != 0);
        }
        return;
    }
    const zRect& frame = GetFrame();
    const zRect message(int32_t(frame.Width()) / 2 - kMessageIndent, gStatusTextTop + kLineHeight,
                        int32_t(frame.Width()), int32_t(frame.Height()));
    DrawText(gStatusMessage, message, 0, false);
    DrawReport();
}

bool StatusPane::Paint(const zRect& rect)
{
    // Anything that redrew the pane while the main window was hidden (the pointer leaving the map under a screen,
    // a new turn, the side's art) left only the backdrop in its picture; the window shown again paints that
    // picture, so the report is drawn into it first, and the whole pane is painted from it.
    zWindow* window = OwningWindow();
    // Drawing with the window visible clears mDrawnHidden, so this catch-up runs once for each
    // hidden spell and not at every paint.
    if (mDrawnHidden != 0 && mOffscreenPort != nullptr && window != nullptr && window->IsVisible() && IsShown()) {
        {
            // Sends the drawing into the offscreen picture, which the base class then paints from.
            zPortFocus focus(mOffscreenPort);
            Draw(kEmptyRect);
        }
        InvalidateRect(kEmptyRect);
    }
    return zPane::Paint(rect);
}

void StatusPane::DrawCombatLine()
{
    const zRect& frame = GetFrame();
    const int32_t width = int32_t(frame.Width());
    const int32_t bottom = int32_t(frame.Height());
    // Measured again here so that the edges fit the frame's present width before the side texts
    // use them.
    PlaceAttackWord();
    DrawText(zString("attacks"), zRect(0, gStatusTextTop, width, bottom), zStyledText::kCentered, true);
    // With word edges 280 and 320, the attacker ends at 275 and the defender starts at 325, five
    // clear on each side.
    DrawText(mAttackerText, zRect(0, gStatusTextTop, gAttackWordLeft - 5, bottom), zStyledText::kRight, false);
    DrawText(mDefenderText, zRect(gAttackWordRight + 5, gStatusTextTop, width, bottom), 0, false);
}

void StatusPane::DrawNotice()
{
    const zRect& frame = GetFrame();
    const int32_t width = int32_t(frame.Width());
    const int32_t bottom = int32_t(frame.Height());
    // Notices stand one line lower than the combat line, and their side texts use the word edges
    // that PlaceAttackWord last stored.
    const int32_t top = gStatusTextTop + kLineHeight;
    if (!mLines->first.IsEmpty()) DrawText(mLines->first, zRect(0, top, width, bottom), zStyledText::kCentered, true);
    if (!mLines->second.IsEmpty())
        DrawText(mLines->second, zRect(0, top, gAttackWordLeft - 5, bottom), zStyledText::kRight, false);
    if (!mLines->third.IsEmpty()) DrawText(mLines->third, zRect(gAttackWordRight + 5, top, width, bottom), 0, false);
}

// ---- the hooks ----

namespace {

void ShowUnitHook(const UnitRecord* unit)
{
    // The hook stays installed when the pane is deleted, so each of these functions looks the pane
    // up afresh and tolerates null.
    if (gStatusPane != nullptr) gStatusPane->ShowUnit(unit);
}

void TrackHexHook(int32_t column, int32_t row)
{
    if (gStatusPane != nullptr) gStatusPane->TrackHex(zPoint(column, row));
}

void CursorInMapHook(bool inMap)
{
    if (gStatusPane == nullptr) return;
    if (inMap)
        gStatusPane->SetCursorInMap();
    else
        gStatusPane->ClearCursorInMap();
}

void ClearUnitHook()
{
    if (gStatusPane != nullptr) gStatusPane->ClearUnit();
}

void NewTurnHook()
{
    // Without a pane the weather flag is still used up; left set, it would make a later NewTurn
    // skip its forecast.
    if (gStatusPane != nullptr)
        gStatusPane->NewTurn();
    else
        weatherRolledByTurnScreen = 0;
}

}  // namespace

// Can run before a pane exists, since the hooks look for one only when they are called.
void installStatusPane()
{
    gMapShowUnitHook = &ShowUnitHook;
    gStatusTrackHexHook = &TrackHexHook;
    gStatusCursorInMapHook = &CursorInMapHook;
    gStatusClearUnitHook = &ClearUnitHook;
    gStatusNewTurnHook = &NewTurnHook;
}

void statusLines(const char* first, int32_t duration, const char* second, const char* third)
{
    // Lines sent while there is no pane are dropped, not kept for a later one.
    if (gStatusPane == nullptr) return;
    zString a, b, c;
    // A null text becomes an empty one, so a caller can leave out any of the three.
    a.AssignText(first != nullptr ? first : "");
    b.AssignText(second != nullptr ? second : "");
    c.AssignText(third != nullptr ? third : "");
    gStatusPane->ShowLines(a, duration, b, c);
}

void statusTwoLines(const char* attacker, const char* defender)
{
    if (gStatusPane != nullptr) gStatusPane->ShowTwoLines(attacker, defender);
}

void clearStatusLines()
{
    if (gStatusPane != nullptr) gStatusPane->ClearLines();
}
