// HistoryWindow: pages through the history log, one unit block of one turn per page: the turn's header as the
// title, the unit's picture, the block's lines, "N OF M" counters for the unit and the turn. Four auto-repeat
// buttons step to the next or previous unit block and turn; OK (or Enter) closes the window. Modal, 475 x 303,
// shown from its constructor, opened on the log's last turn.
//
// The log itself is the cursor (gHistoryFile's readers); the window keeps only how many turns it has paged back.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class ButtonKeyTable;
class PushButton;
class RepeatButton;
class zFont;
class zPicture;
class zStyledText;
class zTextShape;

// Where the unit's picture is centred.
extern const zRect historyIconFrame;

class HistoryWindow : public zWindow {
public:
    static constexpr int32_t kWidth = 475;
    static constexpr int32_t kHeight = 303;
    // The page buttons' user values.
    enum PageCommand : int32_t { kNextTurn = 0, kPreviousTurn = 1, kNextUnit = 2, kPreviousUnit = 3 };

    // Builds, fills and shows the window ("exNilPtr" when a part cannot be made).
    HistoryWindow();
    ~HistoryWindow() override;

    void Draw(const zRect& rect) override;
    bool KeyDown(uint32_t key) override;
    void BuildMenus() override {}

    // A page button's notification: kind 1 (the press and each repeat) steps, kind 0 (the release) does nothing.
    void DoCommand(zPaneByteEvent* event);
    void OkClicked(zPaneByteEvent* event);
    // Fetches the page and fills the fields and the buttons' states.
    void DrawTurnPage();
    // A page step as the button of that user value gives it.
    void Step(int32_t command);

    // ---- for tests ----
    PushButton* Button(int32_t command) const;
    PushButton* OkButton() const { return mOkButton.get(); }
    const zString& UnitCounterText() const;
    const zString& TurnCounterText() const;
    const zString& TitleText() const;
    // The event text's pieces joined.
    std::string EventText() const;
    uint16_t PagePicture() const { return mPagePicture; }
    uint16_t TurnsBack() const { return mTurnsBack; }

private:
    // Declared in the reverse of their teardown: the pictures and buttons go first, then the texts, the font they
    // write in and the key table.
    std::unique_ptr<ButtonKeyTable> mKeyTable;
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zTextShape> mEventText;
    std::unique_ptr<zStyledText> mTitleField;
    std::unique_ptr<zStyledText> mTurnCounter;
    std::unique_ptr<zStyledText> mUnitCounter;
    std::unique_ptr<PushButton> mOkButton;
    std::unique_ptr<RepeatButton> mNextTurnButton;
    std::unique_ptr<RepeatButton> mPreviousTurnButton;
    std::unique_ptr<RepeatButton> mNextUnitButton;
    std::unique_ptr<RepeatButton> mPreviousUnitButton;
    std::unique_ptr<zPicture> mBackdrop;
    uint16_t mPageTurn = 0;
    int16_t mPageUnit = 0;
    uint16_t mPagePicture = 0;
    zColor mTextColors[3];
    zColor mFillColors[3];
    uint16_t mTurnsBack = 0;
};

// The window made for the game-window factory (the factory owns it).
zWindow* createHistoryWindow();
