#pragma once
// StatusPane: the strip beside the map that the main window shows during play. It carries the one-line status
// message (control-bar help, the game's notices), a three-line notice that clears itself after twice its duration,
// the combat line (attacker, the word "attacks", defender) and, when none of these is up and the pointer is over
// the map, the report: the weather and its forecast, the hex under the pointer, the selected unit, the unit under
// the pointer and the expected losses of an attack.
//
// What is drawn, by priority: the message (and the report beside it), else the combat line with the notice below
// it, else the notice alone, else the report; nothing but the backdrop while the main window is hidden.
//
// There is one pane (gStatusPane); the main window makes it as its own child (Create) and has it destroyed
// (DestroyInstance).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/zPane.h"

class RepeatingPicture;
class zFont;
class zPicture;
class zStyledText;
class zPort;
class zWindow;
struct UnitRecord;

// The three lines of the status notice.
class ThreeLineText {
public:
    virtual ~ThreeLineText() = default;
    void Clear();
    bool IsEmpty() const;

    zString first;
    zString second;
    zString third;
};

class StatusPane : public zPane {
public:
    static constexpr int32_t kLineHeight = 12;
    static constexpr int32_t kMessageIndent = 55;    // the message's left edge, left of the pane's middle
    static constexpr int32_t kFrameInset = 89;
    static constexpr int32_t kFrameBottom = 57;
    static constexpr int32_t kLogoCount = 3;
    static constexpr int32_t kMedalRows = 3;
    static constexpr int32_t kMedalsPerRow = 6;

    // The pane on the owner (the main window) in the frame given, shown; gStatusPane becomes this pane.
    StatusPane(zWindow* owner, const zRect& frame);
    // gStatusPane is cleared when it is this pane.
    ~StatusPane() override;

    // The main window's pane: frame (89, 0, owner's right - 89, 57), which this module owns (a pane made before is
    // deleted). An allocation failure raises "exNilPtr".
    static StatusPane* Create(zWindow* owner, const zRect& ownerFrame);
    // Deletes gStatusPane, if any.
    static void DestroyInstance();

    // ---- zPane ----
    void SetForeColor(const zColor& color) override;
    void Draw(const zRect& rect) override;
    // A picture drawn while the main window was hidden holds the backdrop alone: it is drawn again before it is
    // shown.
    bool Paint(const zRect& rect) override;
    bool MouseMoved(zEvent& event) override { return true; }
    // Clears a notice whose deadline has passed; follows the shown unit when it moves, and the hex under the pointer
    // when it changes hands (a capture, the end of a turn, the computer's or a replayed move) or its flag changes.
    void Tick() override;
    // Ticks have work only when the shown message is due to go, the shown unit has moved or the hex under the
    // pointer has changed hands.
    int32_t TickQuietFor(uint32_t now) const override;
    bool ParentResized(int32_t width, int32_t height) override;
    // The side's backdrop into the focused port.
    void DrawBackdrop(const zRect& rect);

    // ---- the message and the notices ----
    // The one-line message; an empty text redraws the pane at once, a new text shows at the next drawing.
    void SetMessage(const zString& text);
    // The three-line notice, shown now and cleared after 2 x duration ms (0: kept until cleared).
    virtual void ShowLines(const zString& first, int32_t duration, const zString& second, const zString& third);
    // The combat line (the notice is cleared); the estimate is not drawn again for this selection.
    virtual void ShowTwoLines(const char* attacker, const char* defender);
    // Combat line and notice gone, deadline cleared, redrawn.
    virtual void ClearLines();
    // The notice's deadline: now + milliseconds, or none for 0.
    virtual void SetMessageTimeout(uint32_t milliseconds);

    // ---- the selection and the pointer ----
    // The selected unit (null: none); nothing for the unit already shown.
    void ShowUnit(const UnitRecord* unit);
    void ClearUnit();
    // A game turn begins: tomorrow's forecast (unless the turn screen has just made it), report reset.
    void NewTurn();
    // The hex under the pointer, (-1, -1) for none.
    void TrackHex(const zPoint& hex);
    void SetCursorInMap();
    // Redraws when the pointer was over the map.
    void ClearCursorInMap();
    // The backdrop and colours of the art side in force; the report reset.
    void RebuildSideArt();

    // ---- the report (StatusReport.cpp) ----
    // Weather, turn, unit blocks and hex information, as far as they apply; without the pointer over the map, only
    // the weather or the selected unit.
    void DrawReport(bool pointerOverMap = true);
    // The block of one unit at x: mode 1 plain, 2 the unit under the pointer, 3 with the combat estimate.
    void DrawUnitLine(const UnitRecord* unit, int32_t mode, int32_t x);
    // The notice, or the fuel cost, the hex's name and its transports.
    void DrawHexInfo();
    // Tomorrow's sky and ground by the weather rule, from the game's generator.
    void ForecastWeather();

    // ---- state, for the main window and tests ----
    int32_t ReportMode() const { return mReportMode; }
    int32_t ForecastSky() const { return mForecastSky; }
    int32_t ForecastKind() const { return mForecastKind; }
    uint8_t ForecastGround() const { return mForecastGround; }
    const ThreeLineText& Lines() const { return *mLines; }
    const zString& AttackerText() const { return mAttackerText; }
    const zString& DefenderText() const { return mDefenderText; }
    const zPoint& CursorHex() const { return mCursorHex; }
    const UnitRecord* ShownUnit() const { return mShownUnit; }
    uint32_t LinesDeadline() const { return mLinesDeadline; }
    bool LinesArmed() const { return mLinesArmed != 0; }
    bool CursorInMap() const { return mCursorInMap != 0; }
    bool TwoTexts() const { return mTwoTexts != 0; }
    bool EstimateDone() const { return mEstimateDone != 0; }
    const RepeatingPicture* Backdrop() const { return mBackdrop.get(); }
    // Times the pane has drawn itself (Draw entered), for tests of what redraws.
    uint32_t DrawCount() const { return mDrawCount; }

    // What the last drawing put on the pane, in order: each text with its frame, justification and whether it was
    // in the alert colour, and each picture with its place.
    struct DrawnText {
        zString text;
        zRect frame;
        int32_t justify;
        bool alert;
    };
    struct DrawnPicture {
        const zPicture* picture;
        zPoint at;
    };
    const std::vector<DrawnText>& DrawnTexts() const { return mDrawnTexts; }
    const std::vector<DrawnPicture>& DrawnPictures() const { return mDrawnPictures; }
    const zPicture* Logo(int32_t index) const;
    const zPicture* Medal(int32_t row, int32_t index) const;
    const zPicture* TransportIcon(int32_t index) const;

    // The text colour: red when alert, else the art side's plain colour.
    static zColor TextColor(bool alert);

protected:
    // The pointer rests on the map over a hex whose owner or flag is no longer what the last drawing found.
    bool HexChangedHands() const;
    // Draws now (offscreen, then onto the screen).
    void RedrawNow();
    // Moves the one text field to the frame, sets justification (zStyledText's: 2 right, 3 centred, else left)
    // and colour, and draws the text.
    void DrawText(const zString& text, const zRect& frame, int32_t justify, bool alert);
    // Places the word "attacks" in the middle of the pane (gAttackWordLeft, gAttackWordRight).
    void PlaceAttackWord();
    // The width of the text in the pane's font.
    int32_t TextWidth(const zString& text);
    void DrawCombatLine();
    void DrawNotice();
    void DrawPictureAt(zPicture* picture, int32_t x, int32_t y);
    void CreatePictures();
    void CreatePicturesOf(zPort* port);

    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zStyledText> mTextPane;
    int32_t mReportMode = 1;
    int32_t mForecastSky = 1;
    int32_t mForecastKind = 1;
    uint8_t mForecastGround = 0;
    std::unique_ptr<ThreeLineText> mLines;
    zString mAttackerText;
    zString mDefenderText;
    zPoint mCursorHex;
    const UnitRecord* mShownUnit = nullptr;
    std::unique_ptr<zPicture> mLogos[kLogoCount];
    std::unique_ptr<zPicture> mMedals[kMedalRows][kMedalsPerRow];
    std::unique_ptr<zPicture> mTransportIcons[2];
    std::unique_ptr<RepeatingPicture> mBackdrop;
    uint32_t mLinesDeadline = 0;
    uint8_t mLinesArmed = 0;
    uint8_t mCursorInMap = 0;
    uint8_t mTwoTexts = 0;
    uint8_t mEstimateDone = 0;
    // The last drawing stopped at the backdrop because the main window was hidden.
    uint8_t mDrawnHidden = 0;
    uint32_t mDrawCount = 0;
    // The owner and flag of the hex under the pointer when the pane was last drawn.
    uint32_t mHexHoldingShown = 0xFFFFFFFFu;
    std::vector<DrawnText> mDrawnTexts;
    std::vector<DrawnPicture> mDrawnPictures;
};

// The one status pane, null when there is none.
extern StatusPane* gStatusPane;
// The status message, one for the whole program.
extern zString gStatusMessage;
// Last known hex of the shown unit.
extern zPoint gShownUnitHex;
extern const zPoint kNullHex;
// Top of the first text line: 13 for art side 1, 8 for the others.
extern int16_t gStatusTextTop;
// Edges of the word "attacks" as last drawn.
extern int16_t gAttackWordLeft;
extern int16_t gAttackWordRight;

// The pane's hooks into the battlefield pane (selection, pointer, new turn).
void installStatusPane();
// The engine's status-line calls, on the pane when there is one.
void statusLines(const char* first, int32_t duration, const char* second, const char* third);
void statusTwoLines(const char* attacker, const char* defender);
void clearStatusLines();
