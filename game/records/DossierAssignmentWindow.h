// DossierAssignmentWindow: puts generals in command of the two sides of the current game. Two slots (Allied and
// Axis) show the assigned general's name, "Vacant" or "Unavailable"; six buttons "Review", "New", "Assign",
// "Clear", "Cancel" and "OK". A double-click on a slot shows the assigned dossier or says why the slot is empty.
//
// The mode (0-3) says which sides may take a dossier, which assigned dossiers are dropped when the window opens,
// and which buttons are disabled:
//   0  before a campaign or single-scenario game: a side is available when the computer does not play it
//   1  before a new e-mail game: the Allied side only
//   2  an e-mail game opened at its first turn: the Axis side only; cannot be cancelled
//   3  the "Active Dossiers..." command: nothing can be assigned; only "Review" and "OK" work
//
// Assignments take effect at once in gAlliedDossier / gAxisDossier (which own their dossiers). The window never
// undoes them; after a cancel the opener drops what was assigned. Modal, shown from its constructor, closed by
// "OK" or "Cancel" (hidden at once, deleted on the next timer tick).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class ButtonKeyTable;
class DossierFile;
class PushButton;
class zFont;
class zPicture;
class zStyledText;

class DossierAssignmentWindow : public zWindow {
public:
    enum Mode : int32_t { kModeGame = 0, kModeNewEMail = 1, kModeEMailFirstTurn = 2, kModeReview = 3 };
    // The buttons, in their order.
    enum ButtonIndex : int32_t { kReview = 0, kNew = 1, kAssign = 2, kClear = 3, kCancel = 4, kOk = 5, kButtonCount = 6 };
    // The double-click window on a slot.
    static constexpr uint32_t kDoubleClickMs = 1000;

    // Builds and shows the window; sets the open flag, drops the dossiers the mode does not allow.
    // "exNilPtr" when a part cannot be made.
    explicit DossierAssignmentWindow(int32_t mode);
    ~DossierAssignmentWindow() override;

    void Draw(const zRect& rect) override;
    bool MouseDown(zEvent& event) override;
    // The window system reports a quick second press as a double click: it is a press like any other here (the
    // window times its slot clicks itself).
    bool DoubleClick(zEvent& event) override { return MouseDown(event); }
    bool KeyDown(uint32_t key) override;
    void BuildMenus() override {}

    // ---- the button actions ----
    void ReviewFile();
    void CreateAndAssign();
    void AssignExisting();
    void Relieve();
    void CancelClicked();
    void OkClicked();
    // Takes ownership of the dossier: it is installed in its side's slot or deleted.
    void Assign(DossierFile* dossier);

    // ---- for tests ----
    int32_t GetMode() const { return mMode; }
    bool IsAlliedAvailable() const { return mAlliedAvailable; }
    bool IsAxisAvailable() const { return mAxisAvailable; }
    PushButton* Button(int32_t index) const;
    // The caption a slot shows now.
    zString AlliedCaption() const;
    zString AxisCaption() const;
    zRect AlliedSlotRect() const;
    zRect AxisSlotRect() const;

private:
    void ButtonClicked(zPaneByteEvent* event);
    void RunButton(int32_t index);
    // A fresh key table of "Review" to "Clear" (letters), "OK" (Enter) and "Cancel" (Escape).
    void BuildKeyTable();
    zString Caption(bool allied) const;
    void DrawCaption(zPicture* slot, bool allied);
    void RedrawWhole();
    void SlotDoubleClicked(bool allied);

    // Declared in the reverse of their teardown: the pictures, then the buttons, the caption's font and text, and
    // last the key table.
    std::unique_ptr<ButtonKeyTable> mKeyTable;
    std::unique_ptr<zStyledText> mCaptionText;
    std::unique_ptr<zFont> mCaptionFont;
    int32_t mMode = 0;
    bool mAxisAvailable = false;
    bool mAlliedAvailable = false;
    std::unique_ptr<PushButton> mButtons[kButtonCount];
    // "doswin", "dosal2", "dosal1", "dosax2", "dosax1".
    std::unique_ptr<zPicture> mPictures[5];
};

// The window's two flags: open from its construction until "OK" or "Cancel"; cancelled when "Cancel" closed it.
bool isDossierAssignmentOpen();
bool wasDossierAssignmentCancelled();

// Opens the window in `mode` (0-3) and turns the event loop until it closes. Returns true when the player
// cancelled ("Cancel" or Escape; never in modes 2 and 3), false when "OK" closed it. The dossiers assigned in the
// window stay in gAlliedDossier / gAxisDossier either way: dropping them after a cancel is the caller's business.
bool runDossierAssignmentWindow(int32_t mode);

// Forgets the slot-click deadline (tests: each starts without a pending first click).
void resetDossierSlotClicks();
