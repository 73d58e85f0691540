/*
 * Runs the shop in which a side picks a unit and, where possible, a transport for it. The choices
 * form a chain: the nation fills purchaseTable, the class picks a group of it, the equipment
 * decides whether transports are offered, and the transport step ends in UpdateBuyState. A choice
 * made at one stage therefore refreshes all that follow it. BuildParts makes the buttons and
 * replays the choices kept in gPurchaseMemory in that same order; the destructor stores them again
 * for the side's next visit.
 */
#include "game/windows/PurchaseWindow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/StatePictureButton.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/EquipmentDataSheet.h"
#include "game/windows/NationFlagButton.h"
#include "game/windows/Purchasing.h"
#include "game/windows/VerbatimText.h"

// Per side: the index of the nation flag, of the class button, of the equipment and of the
// transport. The last two count through the whole list, not within a page, and a negative value
// means that nothing was chosen. The zeros at the start stand for the first of each.
int16_t gPurchaseMemory[2][4] = {};

const SideArt purchaseWindowArt("alprmain.bmp", 0, zColor(191, 159, 59), "geprmain.bmp", 0, zColor(191, 159, 59),
                                "rprmain.bmp", 0, zColor(171, 187, 187));

namespace {

// The purchase window's own pictures by art side (0, 1, 2); the rest are the shops' common art. Buttons take a
// pressed row and the released row after it.
enum PurchaseArtRow : int32_t {
    kBuyPressedRow = 0,
    kBuyReleasedRow,
    kFlagPressedRow,
    kFlagReleasedRow,
    kSlotEmptyRow,
    kClassPressedRow,
    kClassReleasedRow,
    kClassStateRow,   // five rows of state pictures
    // Seven rows before the state pictures and five of them make 12, the number of rows in
    // kPurchaseArt.
    kArtRows = kClassStateRow + 5,
};

// The rows stand in the order of PurchaseArtRow and are found by it, so a row added to one must be
// added at the same place in the other.
const SideNameRow kPurchaseArt[kArtRows] = {
    {"a-pur p2.bmp", "geprchdn.bmp", "ruprchdn.bmp"},
    {"a-pur p1.bmp", "geprchup.bmp", "ruprchup.bmp"},
    {"flagbkup", "flagbkug", "flagbkur"},
    {"flagbkdn", "flagbkdg", "flagbkdr"},
    {"a-pur bs.bmp", "g-pur bs.bmp", "r-pur bs.bmp"},
    {"a-purdb2.bmp", "g-purdb2.bmp", "r-purdb2.bmp"},
    {"a-purub2.bmp", "g-purub2.bmp", "r-purub2.bmp"},
    {"xxx0", "g-pur s", "r-pur s"},
    {"ggg1", "g-purgs1", "r-purgs1"},
    {"ggg2", "g-purgs2", "r-purgs2"},
    {"rrr1", "g-purrs1", "r-purrs1"},
    {"rrr2", "g-purrs2", "r-purrs2"},
};

// In the order of the class buttons, which follows the purchase groups except that group 7 has no
// button: the first seven labels are groups 0 to 6, "Fighter" and those after it groups 8 to 10.
const char* const kClassLabels[PurchaseWindow::kClassButtons] = {
    "Infantry", "Tank", "Recon", "Anti-tank", "Artillery", "Anti-aircraft", "Air Defense", "Fighter", "Tac Bomber",
    "Level Bomber"};

constexpr char kNothingToBuyText[] = "No items available for purchase.";

// The value font's height less 1 is the line height.
const ShopLook kPurchaseLook = {
    &purchaseWindowArt,
    -1,
    zRect(487, 41, 599, 68),
    zRect(343, 25, 461, 440),
    zRect(553, 237, 615, 254),
    {zRect(144, 71, 340, 81), zRect(144, 127, 340, 137), zRect(144, 183, 340, 193), zRect(144, 239, 340, 249),
     zRect(142, 341, 338, 351), zRect(142, 397, 338, 407)},
    344, 434, 436, 464,
};
const zRect kFirstFlagFrame(12, 66, 39, 86);
constexpr int32_t kFlagStep = 30;
const zRect kMoreEquipmentFrame(143, 250, 234, 273);
const zRect kMoreTransportFrame(143, 408, 234, 431);
const zRect kCancelFrame(495, 408, 586, 431);
const zRect kBuyFrame(495, 383, 586, 406);
const zRect kFirstClassFrame(14, 151, 125, 174);
const zPoint kClassStep(0, 27);
const zRect kFirstEquipmentFrame(250, 26, 341, 70);
const zRect kFirstTransportFrame(248, 296, 339, 342);
const zPoint kSlotStep(106, 56);
const zRect kPrestigeFrame(580, 218, 610, 227);
const zRect kFreeCoreFrame(514, 199, 530, 208);
const zRect kFreeAuxiliaryFrame(592, 199, 609, 208);
const zRect kTotalFrame(580, 241, 610, 253);
constexpr int32_t kEquipmentSheetTop = 28, kTransportSheetTop = 260;

// Where slot button i of a row stands: the first alone at the right, then rows of two.
zRect SlotFrame(const zRect& first, int32_t i)
{
    // Odd steps go down and to the left, even ones back to the right. From the equipment corner
    // (250, 26) slot 1 stands at (144, 82), slot 2 at (250, 82) and slot 3 at (144, 138).
    zRect frame = first;
    for (int32_t k = 0; k < i; ++k) {
        if (k % 2 == 1) frame.Offset(kSlotStep.mX, 0);
        else frame.Offset(-kSlotStep.mX, kSlotStep.mY);
    }
    return frame;
}

const char* SideName(int32_t row) { return kPurchaseArt[row][CurrentSideTheme()]; }

}  // namespace

void showPurchaseNotice(const char* text)
{
    // The dialog belongs to this call and is deleted on return, also when Run throws.
    const std::unique_ptr<AlertDialog> alert(MakeOrThrow<AlertDialog>());
    alert->Run(verbatimText(text), AlertDialog::kNotice, 1, 1, 1);
}

PurchaseWindow::PurchaseWindow() : ShopWindow(kPurchaseLook)
{
    OpenAndBuild([this] { BuildParts(); });
}

void PurchaseWindow::BuildParts()
{
    // A flag for each nation of the side.
    mLastNation = -1;
    // The flags stop at the first empty nation, so the button indices have no gaps and mLastNation
    // is the last one in use, or -1 for a side without nations.
    for (int32_t i = 0; i < kNationButtons; ++i) {
        const uint8_t nation = sideNation(sideToMove(), uint32_t(i));
        if (nation == 0) break;
        zRect frame = kFirstFlagFrame;
        frame.Offset(kFlagStep * i, 0);
        NationFlagButton* flag =
            NationFlagButton::Create(this, frame, SideName(kFlagPressedRow), SideName(kFlagReleasedRow));
        mNationButtons[i].reset(flag);
        // ChooseNation reads this number back from the flag to build the nation's lists, so it
        // must be the nation itself and not the button's index.
        flag->SetNumber(nation, true);
        flag->SetMomentary(false);
        flag->SetClickHandler(this, &PurchaseWindow::SelectNation);
        // The click event carries this value, by which SelectNation knows the button.
        flag->SetUserValue(i);
        mLastNation = int16_t(i);
    }

    mMoreEquipmentButton.reset(
        MakePageButton(kMoreEquipmentFrame, zCallback(this, &PurchaseWindow::NextEquipmentPage)));
    mMoreTransportButton.reset(
        MakePageButton(kMoreTransportFrame, zCallback(this, &PurchaseWindow::NextTransportPage)));
    mCancelButton.reset(MakeCancelButton(kCancelFrame, zCallback(this, &PurchaseWindow::Cancel)));
    mBuyButton.reset(MakeButton(kBuyFrame, kBuyPressedRow, kPurchaseArt, zCallback(this, &PurchaseWindow::Buy)));

    const char* stateNames[StatePictureButton::kStatePictureCount];
    // The state pictures are read from the rows after kClassStateRow, so there may be no more of
    // them than the five rows set aside.
    for (int32_t k = 0; k < StatePictureButton::kStatePictureCount; ++k) stateNames[k] = SideName(kClassStateRow + k);
    for (int32_t i = 0; i < kClassButtons; ++i) {
        zRect frame = kFirstClassFrame;
        frame.Offset(kClassStep.mX * i, kClassStep.mY * i);
        StatePictureButton* button = StatePictureButton::Create(this, frame, SideName(kClassPressedRow),
                                                                SideName(kClassReleasedRow), stateNames);
        mClassButtons[i].reset(button);
        button->SetClickHandler(this, &PurchaseWindow::SelectClass);
        button->SetLabel(verbatimText(kClassLabels[i]), kEmptyRect);
        button->SetMomentary(false);
        button->SetUserValue(i);
    }

    zRect equipmentFrames[kEquipmentButtons];
    for (int32_t i = 0; i < kEquipmentButtons; ++i) equipmentFrames[i] = SlotFrame(kFirstEquipmentFrame, i);
    zRect transportFrames[kTransportButtons];
    for (int32_t i = 0; i < kTransportButtons; ++i) transportFrames[i] = SlotFrame(kFirstTransportFrame, i);
    BuildSlotButtons(equipmentFrames, transportFrames, kPurchaseArt[kSlotEmptyRow],
                     zCallback(this, &PurchaseWindow::SelectEquipment), zCallback(this, &PurchaseWindow::SelectTransport));
    // Both stay off until a list is set; ChooseClass and ChooseEquipment turn them on when there
    // are more pages.
    mMoreEquipmentButton->Disable();
    mMoreTransportButton->Disable();

    BuildPanels();

    // Kept at 2 while the shop is open; the destructor sets it back to 0.
    purchaseState = 2;

    // Where the side left the shop.
    const int16_t* memory = gPurchaseMemory[sideToMove()];
    // The order matters: the nation fills purchaseTable and sets which classes are offered, the
    // class sets the equipment list, and the equipment sets the transport list.
    ChooseNation(memory[0]);
    // A shop left without a class (an empty one) reopens on the first.
    ChooseClass(std::max<int16_t>(memory[1], 0));
    const int16_t equipmentIndex = std::max<int16_t>(memory[2], 0);
    // ChooseClass has already shown the first page, so only the further ones are stepped through.
    // With 7 buttons to a page, index 16 would be two pages on (16 / 7) at button 2 (16 % 7).
    for (int32_t k = 0; k < equipmentIndex / kEquipmentButtons; ++k) ShowNextEquipmentPage();
    ChooseEquipment(int16_t(equipmentIndex % kEquipmentButtons));
    // A negative index means that the side left without a transport, so none is chosen for it,
    // whereas the equipment index above is raised to 0.
    if (memory[3] >= 0) {
        for (int32_t k = 0; k < memory[3] / kTransportButtons; ++k) ShowNextTransportPage();
        ChooseTransport(int16_t(memory[3] % kTransportButtons));
    }

    countFreeSlots(mFreeSlots, mFirstFree);
    // The choices replayed above have set both flags; they are cleared so that the shop opens
    // without counting these as changes by the player.
    mEquipmentChanged = 0;
    mTransportChanged = 0;
    UpdateBuyState();
    CenterOnScreen();
    Show();
}

PurchaseWindow::~PurchaseWindow()
{
    // Stored under the side to move at this moment, so the shop has to be gone before the turn
    // passes to the other side.
    int16_t* memory = gPurchaseMemory[sideToMove()];
    memory[0] = mNation;
    memory[1] = mClass;
    memory[2] = mEquipment.ChosenIndex();
    memory[3] = mTransport.ChosenIndex();
    purchaseState = 0;
}

// ---- choosing ----
void PurchaseWindow::SelectNation(zPaneByteEvent* event) { ChooseNation(int16_t(event->userValue)); }
void PurchaseWindow::SelectClass(zPaneByteEvent* event) { ChooseClass(int16_t(event->userValue)); }
void PurchaseWindow::SelectEquipment(zPaneByteEvent* event) { ChooseEquipment(int16_t(event->userValue)); }
void PurchaseWindow::SelectTransport(zPaneByteEvent* event) { ChooseTransport(int16_t(event->userValue)); }
void PurchaseWindow::NextEquipmentPage(zPaneByteEvent*) { ShowNextEquipmentPage(); }
void PurchaseWindow::NextTransportPage(zPaneByteEvent*) { ShowNextTransportPage(); }

void PurchaseWindow::ChooseNation(int16_t v)
{
    // A remembered or given index outside the side's flags takes the nearest flag.
    v = std::clamp<int16_t>(v, 0, std::max<int16_t>(mLastNation, 0));
    // A click on the flag already chosen changes nothing, so the lists are not rebuilt and the
    // notice is not shown again.
    if (v == mNation) return;
    if (mLastNation < 0) {
        // A side without nations has nothing to offer.
        EmptyShop();
        showPurchaseNotice(kNothingToBuyText);
        return;
    }
    // The old flag is let up before the new one is latched, so that one flag at most is down.
    // There is no old flag on the first choice.
    if (NationFlagButton* old = NationButton(mNation)) {
        if (old->State() == PushButton::kStateLatched) old->SetState(PushButton::kStateUp);
        old->SetNoPressFeedback(false);
    }
    NationFlagButton* flag = mNationButtons[v].get();
    flag->SetState(PushButton::kStateLatched);
    flag->SetNoPressFeedback(true);
    mNation = v;
    // Rewrites purchaseTable, which the loop below and ChooseClass then read, so it has to come
    // before both.
    buildPurchaseLists(uint32_t(flag->GetNumber()));

    bool any = false;
    for (int32_t i = 0; i < kClassButtons; ++i) {
        // Skips group 7, as ChooseClass does: button 6 is group 6, but button 7 is group 8.
        const int32_t group = i < 7 ? i : i + 1;
        // The lists are filled from the front, so a first entry with row 0 means an empty group.
        const bool offered = purchaseTable[group][0].row != 0;
        mClassButtons[i]->SetState(offered ? PushButton::kStateUp : PushButton::kStateDisabled);
        mClassButtons[i]->SetNoPressFeedback(false);
        any = any || offered;
    }
    const int16_t oldClass = mClass;
    // Without this reset ChooseClass would take the old class for the current one and return at
    // once, leaving the former nation's equipment on show. When the shop is opening there is no
    // old class, and BuildParts chooses one itself.
    mClass = -1;
    if (any) {
        if (oldClass >= 0) ChooseClass(oldClass);
    } else {
        EmptyShop();
        showPurchaseNotice(kNothingToBuyText);
    }
    mEquipmentChanged = 1;
    InvalidateRect(kEmptyRect);
}

// Takes the shop back to having nothing chosen. Both lists and both prices are cleared before
// UpdateBuyState, so that the Buy button is judged by the empty shop.
void PurchaseWindow::EmptyShop()
{
    for (const auto& button : mClassButtons) {
        button->SetState(PushButton::kStateDisabled);
        button->SetNoPressFeedback(false);
    }
    mClass = -1;
    mGroup = kNoPurchaseGroup;
    mEquipment.SetEntries(nullptr, 0);
    // Paging on after the list is emptied makes the slot buttons show that there is nothing in
    // them.
    mEquipment.NextPage(prestigeOfSideToMove(), 0);
    mMoreEquipmentButton->Disable();
    mEquipmentPrice = 0;
    mTransport.SetEntries(nullptr, 0);
    mTransport.NextPage(prestigeOfSideToMove(), 0);
    mMoreTransportButton->Disable();
    mTransportPrice = 0;
    UpdateBuyState();
}

void PurchaseWindow::ChooseClass(int16_t v)
{
    if (v == mClass || NationButton(mNation) == nullptr) return;
    if (StatePictureButton* old = ClassButton(mClass)) {
        if (old->State() == PushButton::kStateLatched) old->SetState(PushButton::kStateUp);
        old->SetNoPressFeedback(false);
    }
    // A class not offered gives way to the nearest offered one below it: with buttons 8 and 7
    // disabled, a request for 8 ends on 6.
    v = std::clamp<int16_t>(v, 0, kClassButtons - 1);
    while (mClassButtons[v]->State() == PushButton::kStateDisabled && v > 0) --v;
    if (mClassButtons[v]->State() == PushButton::kStateDisabled) {
        // No class is offered at all.
        mClass = -1;
        mGroup = kNoPurchaseGroup;
        mEquipment.SetEntries(nullptr, 0);
    } else {
        mClassButtons[v]->SetState(PushButton::kStateLatched);
        mClassButtons[v]->SetNoPressFeedback(true);
        mClass = v;
        // The way from button to group used in ChooseNation; the two must stay the same, or a
        // button would be enabled for one group and open another.
        mGroup = int16_t(v < 7 ? v : v + 1);
        mEquipment.SetEntries(purchaseTable[mGroup], kPurchaseEntries);
    }
    if (mEquipment.HasMorePages()) mMoreEquipmentButton->Enable(true);
    else mMoreEquipmentButton->Disable();
    ShowNextEquipmentPage();
    mEquipmentChanged = 1;
}

void PurchaseWindow::ShowNextEquipmentPage()
{
    // Gives the button to choose on the new page, or a negative number for none.
    const int16_t old = mEquipment.NextPage(prestigeOfSideToMove(), 0);
    mEquipmentPrice = 0;
    // Called even with nothing to choose, because ChooseEquipment(-1) also empties the transport
    // row and brings the Buy button up to date.
    if (old >= 0) ChooseEquipment(old);
    else ChooseEquipment(-1);
    mEquipmentChanged = 1;
    InvalidateRect(kEmptyRect);
}

void PurchaseWindow::ChooseEquipment(int16_t v)
{
    // A second click on the chosen equipment is ignored and does not release it. Negative values
    // always go on, so that the transports are worked out again.
    if (v >= 0 && v == mEquipment.Chosen()) return;
    if (v >= 0) mEquipment.Choose(v);
    else mEquipment.Release();
    mEquipmentPrice = int16_t(mEquipment.ChosenPrice());
    const int16_t index = mEquipment.ChosenIndex();
    // Only some equipment can be carried; for the rest, and with nothing chosen, the transport
    // list is set to null and the row stays empty.
    const bool transported = index >= 0 && mGroup != kNoPurchaseGroup && canBeTransported(uint32_t(index), uint32_t(mGroup));
    mTransport.SetEntries(transported ? purchaseTable[kTransportGroup] : nullptr, kPurchaseEntries);
    if (mTransport.HasMorePages()) mMoreTransportButton->Enable(true);
    else mMoreTransportButton->Disable();
    // This leads through ChooseTransport to UpdateBuyState, which is why the Buy button needs no
    // call of its own here.
    ShowNextTransportPage();
    mTransportChanged = 1;
    InvalidateRect(kEmptyRect);
}

void PurchaseWindow::ShowNextTransportPage()
{
    // Passes the price of the chosen equipment where the equipment page passes 0, so
    // ChooseEquipment has to set mEquipmentPrice before it comes here.
    const int16_t old = mTransport.NextPage(prestigeOfSideToMove(), mEquipmentPrice);
    mTransportPrice = 0;
    ChooseTransport(old);
    mTransportChanged = 1;
}

void PurchaseWindow::ChooseTransport(int16_t v)
{
    // Transports go through Toggle where equipment goes through Choose. The price is read back
    // afterwards, since the choice may now be none.
    mTransport.Toggle(v);
    mTransportPrice = int16_t(mTransport.ChosenPrice());
    mTransportChanged = 1;
    UpdateBuyState();
    InvalidateRect(kEmptyRect);
}

void PurchaseWindow::Cancel(zPaneByteEvent*)
{
    // Cleared before the window closes, so that no placing of a unit follows a cancelled purchase.
    gPurchasePlacing = 0;
    Close();
}

// ---- the Buy button ----
bool PurchaseWindow::CanBuy() const
{
    const PurchaseEntry* entry = mEquipment.ChosenEntry();
    // The total must be above 0 before it is cast, as a negative one would turn into a huge
    // unsigned number. Spending everything is allowed: 300 of 300 passes, 301 does not.
    return NationButton(mNation) != nullptr && entry != nullptr && entry->row != 0 && Total() > 0 &&
           uint32_t(Total()) <= prestigeOfSideToMove();
}

void PurchaseWindow::UpdateBuyState()
{
    // 1 stands for a total the side can pay and 2 for one it cannot; DrawNumbers picks the picture
    // by it. A total of 0 leaves the value as it was.
    if (Total() != 0) mApproved = uint32_t(Total()) <= prestigeOfSideToMove() ? 1 : 2;
    if (mBuyButton == nullptr) return;
    const bool can = CanBuy();
    // The button is touched only when it has to change, so one that is already enabled keeps its
    // present state.
    if (can && mBuyButton->State() == PushButton::kStateDisabled) mBuyButton->Enable(true);
    if (!can && mBuyButton->State() != PushButton::kStateDisabled) mBuyButton->Disable();
}

// ---- drawing ----
void PurchaseWindow::Draw(const zRect&)
{
    if (mBackdrop == nullptr) return;
    // Painted first, since the names, numbers and sheets all go on top of it.
    DrawBackground(mTransportChanged, mEquipmentChanged);
    const zColor color = purchaseWindowArt.Color();
    mLabelText->SetForeColor(color);
    mValueText->SetForeColor(color);
    DrawSlotNames();
    DrawNumbers();
    DrawSheets();
}

zRect PurchaseWindow::NameFrame(const zRect& slot) const
{
    // The strip under the button: the name takes its whole height, so the button does not hide its top.
    const zRect* strip = &mNameRects[0];
    int32_t distance = INT32_MAX;
    for (const zRect& candidate : mNameRects) {
        // Strips that do not overlap the slot from side to side belong to another column and are
        // passed over. If none overlaps, the first strip stands.
        if (candidate.mRight <= slot.mLeft || candidate.mLeft >= slot.mRight) continue;
        // Of the rest the strip whose top is nearest to the slot's bottom wins: for a slot ending
        // at 70, a strip starting at 71 (distance 1) beats one starting at 127 (57).
        const int32_t d = std::abs(candidate.mTop - slot.mBottom);
        if (d < distance) {
            distance = d;
            strip = &candidate;
        }
    }
    // Two slots side by side can share a strip, so the frame takes its height from the strip but
    // its left edge from the slot. The width of 91 serves the transport buttons too, which are as
    // wide.
    const int32_t width = kFirstEquipmentFrame.mRight - kFirstEquipmentFrame.mLeft;
    return zRect(slot.mLeft, strip->mTop, slot.mLeft + width, strip->mBottom);
}

void PurchaseWindow::DrawNumbers()
{
    DrawNumber(kPrestigeFrame, int32_t(prestigeOfSideToMove()));
    DrawNumber(kFreeCoreFrame, mFreeSlots[0]);
    DrawNumber(kFreeAuxiliaryFrame, mFreeSlots[1]);
    // The panel is drawn before the total, so that it covers the old digits and not the new ones.
    mTotalPanel->Draw();
    DrawNumber(kTotalFrame, Total());
    if (mApproved == 1) mApprovedPicture->Draw();
    else if (mApproved == 2) mDeniedPicture->Draw();
}

void PurchaseWindow::DrawSheets()
{
    const zColor color = purchaseWindowArt.Color();
    // A sheet is drawn only for a chosen entry, with the price kept when the choice was made, the
    // same one that counts towards buying.
    if (const PurchaseEntry* entry = mEquipment.ChosenEntry())
        mSheet->Draw(equipmentSheetLines(entry->row, mEquipmentPrice), kEquipmentSheetTop, color);
    if (const PurchaseEntry* entry = mTransport.ChosenEntry())
        mSheet->Draw(transportSheetLines(entry->row, mTransportPrice), kTransportSheetTop, color);
}
