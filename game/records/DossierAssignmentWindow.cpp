/*
 * Runs the modal window in which dossiers are put into, shown in or taken out of the two side
 * slots. The constructor settles from the mode which sides are available and releases dossiers
 * that do not fit, then builds the pictures, buttons and key table. Mouse clicks on buttons and
 * key presses both end in RunButton, while clicks on a slot are timed in MouseDown and answered by
 * SlotDoubleClicked. The slots themselves are the globals gAlliedDossier and gAxisDossier, read
 * afresh at each drawing. Two file-level flags tell runDossierAssignmentWindow when to stop
 * turning the event loop and what to return.
 */
#include "game/records/DossierAssignmentWindow.h"

#include <cstring>
#include <memory>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/Milliseconds.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/ButtonKeyTable.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zApplication.h"
#include "game/model/EngineSeams.h"
#include "game/model/SideTables.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/windows/VerbatimText.h"

namespace {

// Kept outside the window because the event loop and its caller read them after the window has
// closed and may be gone.
bool gAssignmentOpen = false;
bool gAssignmentCancelled = false;
// The double-click window on a slot: a click acts while the clock has not passed the deadline. Armed by the first
// click (the clock may start anywhere, so an unarmed deadline never lets a click act).
uint32_t gSlotClickDeadline = 0;
bool gSlotClickArmed = false;

const SideNameRow kButtonPictures[2] = {
    {"dosbutdn", "dosbutdn", "dosbutdn"},
    {"dosbutup", "dosbutup", "dosbutup"},
};
// In ButtonIndex order: the same index picks the label, becomes the button's user value and
// selects the action in RunButton.
const char* const kButtonLabels[DossierAssignmentWindow::kButtonCount] = {"Review", "New",    "Assign",
                                                                           "Clear",  "Cancel", "OK"};

// These values index kPictureNames and mPictures, so the enum and the name list must keep the same
// order.
enum Picture : int32_t { kBackground = 0, kAlliedSlot, kAlliedSlotOther, kAxisSlot, kAxisSlotOther };
const char* const kPictureNames[5] = {"doswin", "dosal2", "dosal1", "dosax2", "dosax1"};
const zPoint kAlliedSlotPlace(25, 25);
const zPoint kAxisSlotPlace(25, 130);
const zPoint kButtonRowPlace(25, 243);
constexpr int32_t kAssignmentDragHeight = 20;
constexpr int32_t kCaptionDrop = 15;

// The alert's first answer of two.
bool askQuestion(const zString& text)
{
    return windowsSeam().RunAlert("OK", "Cancel", "", text.GetText(), 0, 2, true, true) == 0;
}

// All four edges count as inside, so a point exactly on mRight or mBottom is a hit.
bool contains(const zRect& r, const zPoint& p)
{
    return p.mX >= r.mLeft && p.mX <= r.mRight && p.mY >= r.mTop && p.mY <= r.mBottom;
}

// Releases the side's dossier when `drop` says so.
void dropIf(bool allied, bool drop)
{
    if (drop)
        releaseAssignedDossier(allied);
}

}   // namespace

DossierAssignmentWindow::DossierAssignmentWindow(int32_t mode) : zWindow(kEmptyRect), mMode(mode)
{
    SetFramed(zTriState(0));
    SetPopUp(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetModal(zTriState(1));
    SetWantsMouseDown(zTriState(1));
    SetWantsDoubleClick(zTriState(1));
    SetWantsKeys(zTriState(1));
    Open();

    // Both availability members start false, so each case only has to switch on the sides it
    // allows. SlotDoubleClicked and Assign later rely on these values.
    switch (mMode) {
    // sideIsComputer[0] is the Axis and [1] the Allied side. With the values 0 and 1 the Axis slot
    // is available, and a dossier left in the Allied slot is released even if it is a local one.
    case kModeGame:
        mAxisAvailable = sideIsComputer[0] == 0;
        mAlliedAvailable = sideIsComputer[1] == 0;
        dropIf(false, gAxisDossier != nullptr && (!mAxisAvailable || gAxisDossier->IsRemote()));
        dropIf(true, gAlliedDossier != nullptr && (!mAlliedAvailable || gAlliedDossier->IsRemote()));
        break;
    // The Axis slot is cleared whatever it holds; a local Allied dossier from before stays in
    // command.
    case kModeNewEMail:
        mAlliedAvailable = true;
        dropIf(true, gAlliedDossier != nullptr && gAlliedDossier->IsRemote());
        dropIf(false, true);
        break;
    // The Allied slot is left alone here, even when its dossier is remote, so its general's name
    // still shows.
    case kModeEMailFirstTurn:
        mAxisAvailable = true;
        dropIf(false, gAxisDossier != nullptr && gAxisDossier->IsRemote());
        break;
    // kModeReview lands here: nothing is released and both sides stay unavailable, so an empty
    // slot reads "Unavailable" rather than "Vacant".
    default:
        break;
    }

    for (int32_t i = 0; i < 5; ++i)
        mPictures[i].reset(ThrowIfNull(new (std::nothrow) zPicture(this, kPictureNames[i])));
    // The background picture sets the window's size, so the pictures have to exist before any
    // layout is done.
    const zPoint size = mPictures[kBackground]->GetSize();
    SetContentSize(size.mX, size.mY);
    mPictures[kBackground]->SetFrame(zRect(0, 0, size.mX, size.mY));
    mPictures[kAlliedSlot]->MoveTo(kAlliedSlotPlace.mX, kAlliedSlotPlace.mY);
    mPictures[kAlliedSlotOther]->MoveTo(kAlliedSlotPlace.mX, kAlliedSlotPlace.mY);
    mPictures[kAxisSlot]->MoveTo(kAxisSlotPlace.mX, kAxisSlotPlace.mY);
    mPictures[kAxisSlotOther]->MoveTo(kAxisSlotPlace.mX, kAxisSlotPlace.mY);

    for (int32_t i = 0; i < kButtonCount; ++i) {
        int32_t row = 0;
        mButtons[i].reset(CreateSidePictureButton(this, zRect(0, 0, 1, 1), row, kButtonPictures));
        mButtons[i]->SetLabel(verbatimText(kButtonLabels[i]), kEmptyRect);
        mButtons[i]->SetUserValue(i);
        mButtons[i]->SetClickHandler(this, &DossierAssignmentWindow::ButtonClicked);
    }
    // "Review" to "Clear" in a row; "OK" ends at the slots' right edge, "Cancel" directly left of it.
    int32_t x = kButtonRowPlace.mX;
    // Each button starts where the one before it ends, read back from its frame: if "Review" ends
    // at 95, "New" is moved to 95. A change of button art therefore needs no new numbers here.
    for (int32_t i = kReview; i <= kClear; ++i) {
        mButtons[i]->MoveTo(x, kButtonRowPlace.mY);
        x = mButtons[i]->GetFrameInParent().mRight;
    }
    // Worked from the right: with a slot picture 400 wide the edge is 25 + 400 = 425, so buttons
    // 70 wide put "OK" at 355 and "Cancel" at 285.
    const int32_t slotRight = kAlliedSlotPlace.mX + mPictures[kAlliedSlot]->GetSize().mX;
    const int32_t okWidth = mButtons[kOk]->GetFrameInParent().Width();
    mButtons[kOk]->MoveTo(slotRight - okWidth, kButtonRowPlace.mY);
    const int32_t cancelWidth = mButtons[kCancel]->GetFrameInParent().Width();
    mButtons[kCancel]->MoveTo(slotRight - okWidth - cancelWidth, kButtonRowPlace.mY);

    // RunButton tests the disabled state too, so a disabled button cannot be run by its key
    // either. This keeps the cancelled flag from being set in this mode and in kModeReview.
    if (mMode == kModeEMailFirstTurn)
        mButtons[kCancel]->Disable();
    if (mMode == kModeReview)
        for (int32_t i : {kNew, kAssign, kClear, kCancel})
            mButtons[i]->Disable();
    // The table takes pointers to the buttons, so it can only be built once all of them exist.
    BuildKeyTable();

    {
        zPortFocus focus(this);
        mCaptionFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 10, zFont::kBold)));
    }
    mCaptionText.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
    mCaptionText->SetFont(mCaptionFont.get());
    mCaptionText->SetForeColor(kBlack);
    mCaptionText->SetOpaque(0);
    mCaptionText->SetWordWrap(1);
    mCaptionText->SetJustify(zStyledText::kCentered);

    // The window is set up without a frame, so this strip across its top is given as the area to
    // drag it by.
    SetDragRegion(zRect(0, 0, size.mX, kAssignmentDragHeight));
    CenterOnScreen();
    // Raised only after the parts are made: if making one throws, the flag is not left on with no
    // window to clear it.
    gAssignmentOpen = true;
    Show();
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared and could not be deleted.
DossierAssignmentWindow::~DossierAssignmentWindow() = default;

void DossierAssignmentWindow::BuildKeyTable()
{
    mKeyTable.reset(ThrowIfNull(ButtonKeyTable::Create(4)));
    for (int32_t i = kReview; i <= kClear; ++i)
        mKeyTable->Add(mButtons[i].get());
    mKeyTable->SetDefault(mButtons[kOk].get());
    mKeyTable->SetCancel(mButtons[kCancel].get());
}

// ---- drawing ----
zString DossierAssignmentWindow::Caption(bool allied) const
{
    // An assigned dossier wins over availability, so a general's name shows even for a side that
    // can take no new one.
    const DossierFile* dossier = allied ? gAlliedDossier : gAxisDossier;
    if (dossier != nullptr)
        return zString("General %s", dossier->GetName().GetText());
    return verbatimText((allied ? mAlliedAvailable : mAxisAvailable) ? "Vacant" : "Unavailable");
}

zString DossierAssignmentWindow::AlliedCaption() const { return Caption(true); }
zString DossierAssignmentWindow::AxisCaption() const { return Caption(false); }
zRect DossierAssignmentWindow::AlliedSlotRect() const { return mPictures[kAlliedSlot]->GetRect(); }
zRect DossierAssignmentWindow::AxisSlotRect() const { return mPictures[kAxisSlot]->GetRect(); }

// One text object serves both slots, so its frame is set anew for each. The caption starts 15
// below the picture's middle: for a slot at top 25 and 100 high, at 25 + 50 + 15 = 90.
void DossierAssignmentWindow::DrawCaption(zPicture* slot, bool allied)
{
    slot->Draw();
    zRect frame = slot->GetRect();
    frame.mTop += slot->GetSize().mY / 2 + kCaptionDrop;
    mCaptionText->SetFrame(frame);
    mCaptionText->SetTextAndDraw(Caption(allied));
}

void DossierAssignmentWindow::Draw(const zRect&)
{
    if (mPictures[kBackground] != nullptr)
        mPictures[kBackground]->Draw();
    // The caption text is made after all the pictures, so once it exists both slot pictures can be
    // used without a test.
    if (mCaptionText == nullptr)
        return;
    DrawCaption(mPictures[kAlliedSlot].get(), true);
    DrawCaption(mPictures[kAxisSlot].get(), false);
}

void DossierAssignmentWindow::RedrawWhole() { Redraw(kEmptyRect); }

// ---- input ----
bool DossierAssignmentWindow::MouseDown(zEvent& event)
{
    const zPoint at = event.GetPosition();
    bool allied;
    if (contains(mPictures[kAlliedSlot]->GetRect(), at))
        allied = true;
    else if (contains(mPictures[kAxisSlot]->GetRect(), at))
        allied = false;
    else
        return true;
    const uint32_t now = GetMilliseconds();
    // The signed difference keeps working when the millisecond clock wraps past zero. A first
    // click at 5000 sets the deadline to 6000; a second at 6000 still acts, while one at 6001
    // counts as a new first click.
    if (!gSlotClickArmed || static_cast<int32_t>(now - gSlotClickDeadline) > 0) {
        gSlotClickDeadline = now + kDoubleClickMs;
        gSlotClickArmed = true;
        return true;
    }
    SlotDoubleClicked(allied);
    return true;
}

// Shows the slot's dossier or explains why there is none to show, with the reasons chosen by mode.
// It never changes an assignment.
void DossierAssignmentWindow::SlotDoubleClicked(bool allied)
{
    DossierFile* dossier = allied ? gAlliedDossier : gAxisDossier;
    const char* side = allied ? "Allied" : "Axis";
    const bool available = allied ? mAlliedAvailable : mAxisAvailable;
    // Uses the pointer without a test, so each call below must come after a check that the slot is
    // filled.
    auto show = [dossier] { dossier->ShowWindow(false); };
    auto availableHere = [side] { showDossierMessage(zString("This dossier is availible for %s assignment.", side)); };
    switch (mMode) {
    case kModeGame:
        if (dossier != nullptr)
            show();
        else if (available)
            availableHere();
        else
            showDossierMessage(verbatimText(allied ? "Can't assign a Allied dossier to a computer opponent."
                                     : "Can't assign a dossier to a computer opponent."));
        break;
    case kModeNewEMail:
        if (!allied)
            showDossierMessage(verbatimText("Can't assign a Axis dossier to your email opponent."));
        else if (dossier != nullptr)
            show();
        else
            availableHere();
        break;
    case kModeEMailFirstTurn:
        if (allied)
            showDossierMessage(verbatimText(dossier != nullptr
                                  ? "Can't review this Allied dossier because it is not available locally."
                                  : "Can't assign a Allied dossier to your email opponent."));
        else if (dossier != nullptr)
            show();
        else
            availableHere();
        break;
    // Opening in this mode releases nothing, so a remote dossier can still sit in either slot and
    // has to be tested for.
    case kModeReview:
        if (dossier == nullptr)
            showDossierMessage(zString("No %s Dossier to view.", side));
        else if (dossier->IsRemote())
            showDossierMessage(zString("Can't review this %s dossier because it is not available locally.", side));
        else
            show();
        break;
    default:
        break;
    }
}

bool DossierAssignmentWindow::KeyDown(uint32_t key)
{
    if (mKeyTable == nullptr || !IsVisible() || !mKeyTable->HandleKey(key, true))
        return false;
    // Read before the table is replaced. The button itself belongs to mButtons, so the pointer
    // stays good after the old table is gone.
    PushButton* chosen = mKeyTable->Chosen();
    // A chosen button stays recorded in its table: a fresh table for the next key.
    BuildKeyTable();
    for (int32_t i = 0; i < kButtonCount; ++i)
        if (mButtons[i].get() == chosen)
            RunButton(i);
    return false;
}

void DossierAssignmentWindow::ButtonClicked(zPaneByteEvent* event)
{
    if (event != nullptr)
        RunButton(event->userValue);
}

// The common end of mouse and key input. The index comes from a button's user value or from the
// search in KeyDown, and anything outside 0 to 5 is ignored.
void DossierAssignmentWindow::RunButton(int32_t index)
{
    if (index < 0 || index >= kButtonCount || mButtons[index]->State() == PushButton::kStateDisabled)
        return;
    switch (index) {
    case kReview: ReviewFile(); break;
    case kNew: CreateAndAssign(); break;
    case kAssign: AssignExisting(); break;
    case kClear: Relieve(); break;
    case kCancel: CancelClicked(); break;
    case kOk: OkClicked(); break;
    default: break;
    }
}

// ---- actions ----
void DossierAssignmentWindow::ReviewFile() { reviewChosenDossier(); }

void DossierAssignmentWindow::CreateAndAssign()
{
    // A null result, when no dossier came of it, is turned away by the first test in Assign and
    // changes nothing.
    Assign(loadNewDossier([](DossierFile& created) { created.CreateNew(); }));
}

void DossierAssignmentWindow::AssignExisting()
{
    Assign(loadNewDossier([](DossierFile& chosen) { chosen.ChooseFile(true); }));
}

// Goes through three gates in order: the side must be available, the player must agree, and the
// typed password must match. Only then does the dossier leave `held` for its slot.
void DossierAssignmentWindow::Assign(DossierFile* dossier)
{
    if (dossier == nullptr)
        return;
    // Held here until its slot takes it: a refused, cancelled or failed assignment deletes it.
    std::unique_ptr<DossierFile> held(dossier);
    bool install = false;
    // The side comes from the dossier, not from a slot the player picked. An Axis dossier chosen
    // in kModeNewEMail is therefore refused with the "unavailable" message.
    const bool allied = dossier->IsAllied();
    const char* side = allied ? "Allied" : "Axis";
    if (!(allied ? mAlliedAvailable : mAxisAvailable)) {
        showDossierMessage(zString("Sorry, but the %s assigment is unavailable.", side));
    } else if (askQuestion(zString("Assign %s General %s?", side, dossier->GetName().GetText()))) {
        // Checked only when the player confirms: Cancel declines, whatever was typed.
        char typed[zString::kBufferSize + 1] = {};
        const int32_t answer = windowsSeam().RunTextInput("Please Enter Dossier Password:", typed, sizeof typed,
                                                          DossierFile::kInputLength, WindowsSeam::kPasswordText);
        const bool confirmed = answer == 0;
        const bool matches = std::strcmp(typed, dossier->GetPassword().GetText()) == 0;
        // Both answers are taken before the typed password is overwritten, and the overwrite comes
        // before any message box opens.
        std::memset(typed, 0, sizeof typed);
        if (confirmed && matches)
            install = true;
        else if (confirmed)
            showDossierMessage(verbatimText("Incorrect password. Unable to make assigment."));
    }
    if (!install)
        return;
    assignDossierToSlot(held.release());
    // The caption shows the new general at once.
    RedrawWhole();
}

void DossierAssignmentWindow::Relieve()
{
    // The answer is the button's position: 0 Allied, 1 Axis, 2 Cancel. Cancel skips the block and
    // only causes a redraw.
    const int32_t answer =
        windowsSeam().RunAlert("Allied", "Axis", "Cancel", "Relieve which General of Command?", 1, 3, true, true);
    if (answer == 0 || answer == 1) {
        const DossierFile* slot = answer == 0 ? gAlliedDossier : gAxisDossier;
        // A remote dossier can be in a slot in kModeEMailFirstTurn, where "Clear" works; it must
        // stay there.
        if (slot != nullptr && slot->IsRemote())
            showDossierMessage(verbatimText("Sorry, can't relieve a remote general of command."));
        else
            releaseAssignedDossier(answer == 0);
    }
    RedrawWhole();
}

void DossierAssignmentWindow::CancelClicked()
{
    // Clearing this flag is what ends the loop in runDossierAssignmentWindow; Close alone would
    // not. Slots already filled are left as they are.
    gAssignmentOpen = false;
    gAssignmentCancelled = true;
    Close();
}

void DossierAssignmentWindow::OkClicked()
{
    gAssignmentOpen = false;
    // Reset here because the constructor does not do it: a cancel in an earlier window would
    // otherwise still be reported.
    gAssignmentCancelled = false;
    Close();
}

PushButton* DossierAssignmentWindow::Button(int32_t index) const
{
    return index >= 0 && index < kButtonCount ? mButtons[index].get() : nullptr;
}

bool isDossierAssignmentOpen() { return gAssignmentOpen; }
bool wasDossierAssignmentCancelled() { return gAssignmentCancelled; }

void resetDossierSlotClicks()
{
    gSlotClickDeadline = 0;
    // A deadline of 0 would not be enough: with the clock at 2^31 or more the signed difference is
    // negative, and a first click would act at once.
    gSlotClickArmed = false;
}

bool runDossierAssignmentWindow(int32_t mode)
{
    // The pointer is not kept, since the window deletes itself after closing; the loop watches the
    // flag instead. If construction throws, the loop is never entered.
    MakeOrThrow<DossierAssignmentWindow>(mode);
    while (isDossierAssignmentOpen())
        ProcessEvent();
    return wasDossierAssignmentCancelled();
}
