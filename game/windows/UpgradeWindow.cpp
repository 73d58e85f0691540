/*
 * Runs the exchange of one unit's equipment and transport as two linked lists of slots. The
 * constructor builds the controls first and then fills them from purchaseTable, stepping to the
 * page that holds what the unit has now. Choosing equipment sets its price, refills the transport
 * list and brings up a transport page, so the equipment choice has to come before the transport
 * choice. Both choices end in UpdateUpgradeState, which weighs Total() against the prestige of the
 * side to move. Confirm checks the same sum again before it calls applyUpgrade.
 */
#include "game/windows/UpgradeWindow.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/EquipmentTable.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/Upgrade.h"
#include "game/windows/EquipmentDataSheet.h"
#include "game/windows/EquipmentSlotButton.h"
#include "game/windows/Purchasing.h"
#include "game/windows/VerbatimText.h"

const SideArt upgradeWindowArt("alupmain.bmp", 0, zColor(191, 159, 59), "geupmain.bmp", 0, zColor(191, 159, 59),
                               "ruupmain.bmp", 0, zColor(171, 187, 187));

const char kNoUpgradePathText[] = "There is no upgrade path for this unit now.";

namespace {

// The upgrade window's own pictures by art side (0, 1, 2); the rest are the shops' common art. The Upgrade button
// takes the pressed row and the released row after it.
enum UpgradeArtRow : int32_t {
    kUpgradeButtonPressedRow = 0,
    kUpgradeButtonReleasedRow,
    kUpgradeSlotEmptyRow,
    kUpgradeArtRows,
};

const SideNameRow kUpgradeArt[kUpgradeArtRows] = {
    {"alupgddn.bmp", "geupgrdn.bmp", "ruupgddn.bmp"},
    {"alupgdup.bmp", "geupgrup.bmp", "ruupgdup.bmp"},
    {"a-purbs.bmp", "g-pur bs.bmp", "r-pur bs.bmp"},
};

// The value font's height is the line height.
const ShopLook kUpgradeLook = {
    &upgradeWindowArt,
    0,
    zRect(360, 34, 472, 60),
    zRect(215, 25, 333, 440),
    zRect(425, 105, 487, 122),
    {zRect(16, 71, 212, 81), zRect(16, 127, 212, 137), zRect(16, 183, 212, 193), zRect(16, 239, 212, 249),
     zRect(14, 341, 210, 351), zRect(14, 397, 210, 407)},
    215, 310, 312, 340,
};
const zRect kNextEquipmentFrame(15, 252, 106, 275);
const zRect kNextTransportFrame(15, 410, 106, 433);
const zRect kUpgradeFrame(372, 385, 463, 408);
const zRect kUpgradeCancelFrame(372, 410, 463, 433);
constexpr int32_t kSlotWidth = 91, kSlotHeight = 44;
// The order is the slot index that SelectEquipment receives and Offer computes. Columns start at
// 15 and 121 and rows lie 56 apart, which leaves 12 pixels under a 44-pixel slot for its name.
const zPoint kEquipmentSlots[UpgradeWindow::kEquipmentButtons] = {
    zPoint(121, 28), zPoint(15, 84), zPoint(121, 84), zPoint(15, 140), zPoint(121, 140), zPoint(15, 196), zPoint(121, 196)};
const zPoint kTransportSlots[UpgradeWindow::kTransportButtons] = {zPoint(121, 298), zPoint(15, 354), zPoint(121, 354)};
const zRect kUnitPictureFrame(390, 213, 442, 235);
const zRect kTransportPictureFrame(390, 308, 442, 329);
const zRect kUnitNameFrame(346, 166, 485, 178);
const zPoint kPresentEquipmentAt(346, 248);
const zPoint kPresentTransportAt(346, 342);
constexpr int32_t kPresentWidth = 139;
const zRect kUpgradePrestigeFrame(438, 87, 484, 101);
const zRect kUpgradeTotalFrame(438, 108, 484, 123);
constexpr int32_t kUpgradeEquipmentSheetTop = 28, kUpgradeTransportSheetTop = 253;

// (121, 28) gives the frame (121, 28)-(212, 72).
zRect UpgradeSlotFrame(const zPoint& at) { return zRect(at.mX, at.mY, at.mX + kSlotWidth, at.mY + kSlotHeight); }

// For display, in the cost lines and the data sheets; the price charged comes from the purchase
// entry instead.
int32_t ValueOf(uint16_t row) { return int32_t(kUpgradeFactor * equipmentRow(row).prestigeMultiple); }

}  // namespace

// The window keeps the pointer to the caller's record, not a copy, so the record must stay in
// place while the window is open.
UpgradeWindow::UpgradeWindow(UnitRecord* unit, bool fromDeployment)
    : ShopWindow(kUpgradeLook), mUnit(unit), mDeployment(fromDeployment ? 1 : 0)
{
    OpenAndBuild([this] { BuildParts(); });
    Offer();
}

void UpgradeWindow::BuildParts()
{
    mNextEquipmentButton.reset(
        MakePageButton(kNextEquipmentFrame, zCallback(this, &UpgradeWindow::NextEquipmentPage)));
    mNextTransportButton.reset(
        MakePageButton(kNextTransportFrame, zCallback(this, &UpgradeWindow::NextTransportPage)));
    mCancelButton.reset(MakeCancelButton(kUpgradeCancelFrame, zCallback(this, &UpgradeWindow::DoCancel)));
    mUpgradeButton.reset(MakeButton(kUpgradeFrame, kUpgradeButtonPressedRow, kUpgradeArt,
                                    zCallback(this, &UpgradeWindow::DoUpgrade)));

    zRect equipmentFrames[kEquipmentButtons];
    for (int32_t i = 0; i < kEquipmentButtons; ++i) equipmentFrames[i] = UpgradeSlotFrame(kEquipmentSlots[i]);
    zRect transportFrames[kTransportButtons];
    for (int32_t i = 0; i < kTransportButtons; ++i) transportFrames[i] = UpgradeSlotFrame(kTransportSlots[i]);
    BuildSlotButtons(equipmentFrames, transportFrames, kUpgradeArt[kUpgradeSlotEmptyRow],
                     zCallback(this, &UpgradeWindow::SelectEquipment), zCallback(this, &UpgradeWindow::SelectTransport));

    BuildPanels();
}

void UpgradeWindow::Offer()
{
    buildPurchaseLists(mUnit != nullptr ? mUnit->nation : 0);
    mClass = int16_t(mUnit != nullptr ? equipmentRow(mUnit->equipment).equipClass : 0);
    mGroup = mClass;
    // The class doubles as the index into purchaseTable, so its range is checked first. A unit
    // whose class is itself the transport group gets no list and ends in the refusal below.
    const bool listed = mGroup >= 0 && mGroup < kPurchaseGroups && mGroup != kTransportGroup;
    mEquipment.SetEntries(listed ? purchaseTable[mGroup] : nullptr, kPurchaseEntries);
    if (mEquipment.Count() == 0) {
        mRefused = true;
        showPurchaseNotice(kNoUpgradePathText);
        Close();
        return;
    }
    // k stays 0 when the present equipment is not in the list; the window then opens on the first
    // entry, at that entry's price.
    int16_t k = 0;
    for (int16_t i = 0; i < mEquipment.Count(); ++i)
        if (mEquipment.Entry(i).row == mUnit->equipment) {
            k = i;
            break;
        }
    if (mEquipment.HasMorePages()) mNextEquipmentButton->Enable(true);
    else mNextEquipmentButton->Disable();

    // The first call brings up page 0, and k / 7 more calls reach the page wanted: k = 9 takes one
    // further call and then slot 2.
    ShowNextEquipmentPage();
    for (int32_t n = 0; n < k / kEquipmentButtons; ++n) ShowNextEquipmentPage();
    ChooseEquipment(int16_t(k % kEquipmentButtons));

    // ChooseEquipment above has filled the transport list and brought up its first page, so m / 3
    // further calls are enough: m = 4 takes one call and then slot 1.
    if (mUnit->transport != 0) {
        int16_t m = -1;
        for (int16_t i = 0; i < mTransport.Count(); ++i)
            if (mTransport.Entry(i).row == mUnit->transport) {
                m = i;
                break;
            }
        // A present transport that is not offered leaves none chosen, rather than another the player never chose.
        if (m >= 0) {
            for (int32_t n = 0; n < m / kTransportButtons; ++n) ShowNextTransportPage();
            // ChooseTransport works by Toggle, so a choice carried over by the paging is let go of
            // first.
            mTransport.Release();
            ChooseTransport(int16_t(m % kTransportButtons));
        }
    }
    // The choices made above raised both flags; they are lowered so that Draw hands DrawBackground
    // just what changes after the window opens.
    mSheetDirty = 0;
    mLinesDirty = 0;
    UpdateUpgradeState();
    CenterOnScreen();
    Show();
}

UpgradeWindow::~UpgradeWindow() = default;

// 0 stands for nothing chosen: Confirm refuses it for the equipment but passes it on for the
// transport.
uint16_t UpgradeWindow::ChosenEquipmentRow() const
{
    const PurchaseEntry* entry = mEquipment.ChosenEntry();
    return entry != nullptr ? entry->row : 0;
}

uint16_t UpgradeWindow::ChosenTransportRow() const
{
    const PurchaseEntry* entry = mTransport.ChosenEntry();
    return entry != nullptr ? entry->row : 0;
}

// ---- choosing ----
void UpgradeWindow::NextEquipmentPage(zPaneByteEvent*) { ShowNextEquipmentPage(); }
void UpgradeWindow::SelectEquipment(zPaneByteEvent* event) { ChooseEquipment(int16_t(event->userValue)); }
void UpgradeWindow::NextTransportPage(zPaneByteEvent*) { ShowNextTransportPage(); }
void UpgradeWindow::SelectTransport(zPaneByteEvent* event) { ChooseTransport(int16_t(event->userValue)); }

// Runs after each NextPage, since the slots then hold other items. Transport 0 means the unit has
// none, so it must not match a slot.
void UpgradeWindow::MarkPresentRows()
{
    if (mUnit == nullptr) return;
    for (int16_t i = 0; i < kEquipmentButtons; ++i) {
        EquipmentSlotButton* button = mEquipment.Button(i);
        if (button != nullptr && button->HasItem() && button->GetItem() == mUnit->equipment) button->MarkAffordable();
    }
    for (int16_t i = 0; i < kTransportButtons; ++i) {
        EquipmentSlotButton* button = mTransport.Button(i);
        if (button != nullptr && button->HasItem() && mUnit->transport != 0 && button->GetItem() == mUnit->transport)
            button->MarkAffordable();
    }
}

void UpgradeWindow::ShowNextEquipmentPage()
{
    // The slot index NextPage answers is chosen again on the new page, so the choice moves to
    // whatever lies in the same slot there; a negative answer leaves none to choose.
    const int16_t old = mEquipment.NextPage(prestigeOfSideToMove(), 0);
    MarkPresentRows();
    if (old >= 0) ChooseEquipment(old);
    mLinesDirty = 1;
    InvalidateRect(kEmptyRect);
}

void UpgradeWindow::ChooseEquipment(int16_t i)
{
    // Choosing the same slot again must do nothing: going on would refill the transport list and
    // turn its page.
    if (i == mEquipment.Chosen()) return;
    mEquipment.Choose(i);
    const PurchaseEntry* entry = mEquipment.ChosenEntry();
    // What the unit already has costs nothing. The price has to be set before
    // ShowNextTransportPage, which hands it to NextPage along with the prestige.
    mEquipmentPrice = int16_t(entry == nullptr || entry->row == mUnit->equipment ? 0 : entry->price);
    const int16_t index = mEquipment.ChosenIndex();
    const bool transported = index >= 0 && canBeTransported(uint32_t(index), uint32_t(mGroup));
    mTransport.SetEntries(transported ? purchaseTable[kTransportGroup] : nullptr, kPurchaseEntries);
    if (mTransport.Count() > kTransportButtons) mNextTransportButton->Enable(true);
    else mNextTransportButton->Disable();
    ShowNextTransportPage();
    mSheetDirty = 1;
    UpdateUpgradeState();
    InvalidateRect(kEmptyRect);
}

void UpgradeWindow::ShowNextTransportPage()
{
    const int16_t old = mTransport.NextPage(prestigeOfSideToMove(), uint32_t(mEquipmentPrice));
    MarkPresentRows();
    // Cleared first, so that a transport left behind on the old page is no longer charged;
    // ChooseTransport sets the price again when a slot is carried over.
    mTransportPrice = 0;
    if (old >= 0) ChooseTransport(old);
    mLinesDirty = 1;
    UpdateUpgradeState();
}

void UpgradeWindow::ChooseTransport(int16_t i)
{
    // Unlike ChooseEquipment this toggles, so a second click on the chosen slot can leave no
    // transport chosen; the null entry then prices it at 0.
    mTransport.Toggle(i);
    const PurchaseEntry* entry = mTransport.ChosenEntry();
    mTransportPrice = int16_t(entry == nullptr || entry->row == mUnit->transport ? 0 : entry->price);
    mSheetDirty = 1;
    UpdateUpgradeState();
    InvalidateRect(kEmptyRect);
}

void UpgradeWindow::UpdateUpgradeState()
{
    // A total of 0 shows no stamp and leaves the button as it was.
    if (Total() == 0 || mUpgradeButton == nullptr) return;
    // The button is touched just when its state has to change. With 120 prestige, a total of 150
    // gives stamp 2 and a disabled button; a later total of 90 gives stamp 1 and enables it.
    const bool affordable = uint32_t(Total()) <= prestigeOfSideToMove();
    mStamp = affordable ? 1 : 2;
    if (affordable && mUpgradeButton->State() == PushButton::kStateDisabled) mUpgradeButton->Enable(true);
    if (!affordable && mUpgradeButton->State() != PushButton::kStateDisabled) mUpgradeButton->Disable();
}

void UpgradeWindow::DoUpgrade(zPaneByteEvent*) { Confirm(); }

// Closes the window whether or not a change was carried out. With just the present rows chosen the
// total is 0, so nothing is applied.
void UpgradeWindow::Confirm()
{
    const uint16_t slot = slotOfUnit(mUnit);
    // The button's state is not trusted: a change that costs something, prestige for it, and a unit of the side
    // to move (one chosen in the deployment window may belong to the other side).
    if (Total() != 0 && uint32_t(Total()) <= prestigeOfSideToMove() && slot != kNoSlot && ChosenEquipmentRow() != 0)
        applyUpgrade(slot, ChosenEquipmentRow(), ChosenTransportRow(), mDeployment == 0);
    Close();
}

void UpgradeWindow::DoCancel(zPaneByteEvent*) { Close(); }

// ---- drawing ----
void UpgradeWindow::Draw(const zRect&)
{
    if (mBackdrop == nullptr || mUnit == nullptr) return;
    DrawBackground(mSheetDirty, mLinesDirty);

    if (zRLEPicture* units = GetUnitPictureSheet()) {
        // The shape number is set before the size is asked for, because the size is that shape's.
        // A 40 x 16 shape in (390, 213)-(442, 235) goes to (396, 216).
        auto centred = [units](uint16_t row, const zRect& frame) {
            units->SetNumber(equipmentRow(row).shape);
            const zPoint size = units->GetSize();
            units->PlaceAt(frame.mLeft + (frame.mRight - frame.mLeft - size.mX) / 2,
                           frame.mTop + (frame.mBottom - frame.mTop - size.mY) / 2);
            units->Draw();
        };
        centred(mUnit->equipment, kUnitPictureFrame);
        if (mUnit->transport != 0) centred(mUnit->transport, kTransportPictureFrame);
    }

    const zColor color = upgradeWindowArt.Color();
    mLabelText->SetForeColor(color);
    char text[32];
    auto bold = [&](const zRect& frame, const std::string& s, int32_t justify) {
        mLabelText->SetJustify(justify);
        mLabelText->SetFrame(frame);
        mLabelText->Assign(verbatimText(s.c_str()));
        mLabelText->Draw();
    };
    // The zero-filled buffer supplies the terminator; the copy stops at a zero byte or one short
    // of the field's size.
    char name[sizeof mUnit->name + 1] = {};
    for (size_t c = 0; c + 1 < sizeof mUnit->name && mUnit->name[c] != 0; ++c) name[c] = mUnit->name[c];
    bold(kUnitNameFrame, name, 1);
    auto present = [&](uint16_t row, const zPoint& at) {
        const zRect line(at.mX, at.mY, at.mX + kPresentWidth, at.mY + mLineHeight);
        bold(line, RowName(row), zStyledText::kCentered);
        std::snprintf(text, sizeof text, "Cost: %d", int(ValueOf(row)));
        bold(zRect(line.mLeft, line.mBottom, line.mRight, line.mBottom + mLineHeight), text, zStyledText::kCentered);
    };
    present(mUnit->equipment, kPresentEquipmentAt);
    if (mUnit->transport != 0) present(mUnit->transport, kPresentTransportAt);
    DrawSlotNames();

    DrawNumber(kUpgradePrestigeFrame, int32_t(prestigeOfSideToMove()));
    if (const PurchaseEntry* entry = mEquipment.ChosenEntry()) DrawEquipmentSheet(entry->row);
    if (const PurchaseEntry* entry = mTransport.ChosenEntry()) DrawTransportSheet(entry->row);
    mTotalPanel->Draw();
    DrawNumber(kUpgradeTotalFrame, Total());
    // Worked out afresh from the total and the prestige; mStamp is not read here, and it keeps its
    // last value when the total goes back to 0.
    if (Total() != 0) (uint32_t(Total()) <= prestigeOfSideToMove() ? mApprovedPicture : mDeniedPicture)->Draw();
}

zRect UpgradeWindow::NameFrame(const zRect& slot) const
{
    return zRect(slot.mLeft, slot.mBottom - 2, slot.mRight, slot.mBottom - 2 + mLineHeight);
}

void UpgradeWindow::DrawEquipmentSheet(uint16_t row)
{
    mSheet->Draw(equipmentSheetLines(row, ValueOf(row)), kUpgradeEquipmentSheetTop, upgradeWindowArt.Color());
}

void UpgradeWindow::DrawTransportSheet(uint16_t row)
{
    mSheet->Draw(transportSheetLines(row, ValueOf(row)), kUpgradeTransportSheetTop, upgradeWindowArt.Color());
}

// ---- installation ----
namespace {

void RedrawAfterUpgrade(UnitRecord& unit)
{
    if (battlefieldPane == nullptr) return;
    battlefieldPane->DrawHex(zPoint(unit.x, unit.y));
    battlefieldPane->EndUnitOrders(true);
    battlefieldPane->Redraw(kEmptyRect);
}

}  // namespace

bool openUpgradeWindow(UnitRecord& unit)
{
    // nothrow covers the window's own memory; a part that cannot be made still throws out of the
    // constructor. The answer is also true when the window had nothing to offer and closed itself.
    UpgradeWindow* window = new (std::nothrow) UpgradeWindow(&unit, false);
    return window != nullptr;
}

void installUpgradeWindow()
{
    // selectionFired is read at each call, not at installation, so the rule sees its value of that
    // moment.
    gCanUpgradeUnitHook = [](const UnitRecord& unit) { return canUpgradeUnit(&unit, selectionFired != 0); };
    gOpenUpgradeWindowHook = &openUpgradeWindow;
    gUpgradeRedrawHook = &RedrawAfterUpgrade;
}
