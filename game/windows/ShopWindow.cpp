/*
 * Builds and draws the parts that the shop windows share. A derived window calls OpenAndBuild,
 * which opens the window, makes the backdrop, fonts, texts, sheet and marks, and then runs the
 * derived window's own builder; that builder can use the button makers, BuildSlotButtons and
 * BuildPanels. DrawBackground wipes what has changed, and DrawSlotNames and DrawNumber write on
 * top of it. The label and value texts are shared with the data sheet, so the drawing methods set
 * frame and alignment anew.
 */
#include "game/windows/ShopWindow.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "game/model/EquipmentTable.h"
#include "game/windows/EquipmentDataSheet.h"
#include "game/windows/EquipmentSlotButton.h"
#include "game/windows/VerbatimText.h"

namespace {

// The art both shops share, by art side (0, 1, 2). Buttons take a pressed row and the released row after it.
enum ShopArtRow : int32_t {
    kApprovedRow = 0,
    kDeniedRow,
    kNextPressedRow,
    kNextReleasedRow,
    kCancelPressedRow,
    kCancelReleasedRow,
    kSheetPanelRow,
    kNamePanelRow,
    kTotalPanelRow,
    kSlotPressedRow,
    kSlotReleasedRow,
    kSlotAffordableRow,
    kSlotAffordableChosenRow,
    kSlotDearRow,
    kSlotDearChosenRow,
    // Gives kShopArt its length. The enumerators index that table by position, so a new row has to
    // go in at the same place in both.
    kShopArtRows,
};

const SideNameRow kShopArt[kShopArtRows] = {
    {"alapp.bmp", "geapp.bmp", "ruapp.bmp"},
    {"alden.bmp", "geden.bmp", "ruden.bmp"},
    {"alnextdn.bmp", "genextdn.bmp", "runextdn.bmp"},
    {"alnextup.bmp", "genextup.bmp", "runextup.bmp"},
    {"alcancdn.bmp", "gecancdn.bmp", "rucancdn.bmp"},
    {"alcancup.bmp", "gecancup.bmp", "rucancup.bmp"},
    {"bigpchal", "bigpchge", "bigpchru"},
    {"smlpchal", "smlpchge", "smlpchru"},
    {"prpchal", "prpchge", "prpchru"},
    // Art side 1 names its two slot bases the other way round.
    {"a-purdb1.bmp", "g-purub1.bmp", "r-purdb1.bmp"},
    {"a-purub1.bmp", "g-purdb1.bmp", "r-purub1.bmp"},
    {"a-purgs3.bmp", "g-purgs3.bmp", "r-purgs3.bmp"},
    {"a-purgs4.bmp", "g-purgs4.bmp", "r-purgs4.bmp"},
    {"a-purrs3.bmp", "g-purrs3.bmp", "r-purrs3.bmp"},
    {"a-purrs4.bmp", "g-purrs4.bmp", "r-purrs4.bmp"},
};

// The art side is looked up at the call, so a button keeps the art of the side that was current
// when it was built. Neither index is checked.
const char* ShopArtName(int32_t row) { return kShopArt[row][CurrentSideTheme()]; }

// The caller takes ownership of the returned picture; the callers here put it straight into a
// unique_ptr.
zPicture* NewPicture(zPort* port, int32_t row, const zRect& frame)
{
    zPicture* picture = CreateSidePicture(port, row, kShopArt);
    picture->SetFrame(frame);
    return picture;
}

}  // namespace

// Only a reference to the look is kept, so the ShopLook must outlive the window.
ShopWindow::ShopWindow(const ShopLook& look) : zWindow(kEmptyRect), mLook(look)
{
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsKeys(zTriState(1));
}

// Defined here because the header only forward-declares the part types, and their unique_ptr
// members need complete types to delete them.
ShopWindow::~ShopWindow() = default;

void ShopWindow::OpenAndBuild(const std::function<void()>& buildOwn)
{
    // The common parts come before buildOwn so that the window's own builder finds the fonts,
    // texts and line height ready.
    Open();
    BuildFrame();
    buildOwn();
}

void ShopWindow::BuildFrame()
{
    mBackdrop.reset(MakeOrThrow<zPicture>(this, mLook.background->Picture()));
    mBackdrop->SetFrame(mBackdrop->GetBounds());
    const zPoint size = mBackdrop->GetSize();
    // The window takes the backdrop's size before it is centred, since centring depends on the
    // final size.
    SetContentSize(size.mX, size.mY);
    CenterOnScreen();

    {
        zPortFocus focus(this);
        mValueFont.reset(MakeOrThrow<zFont>(verbatimText("Arial"), 9, 0));
        mLabelFont.reset(MakeOrThrow<zFont>(verbatimText("Arial"), 9, zFont::kBold));
        // With a font height of 15 and a change of -2, for example, the lines are 13 apart. The
        // sheet below takes this value, so it has to be set first.
        mLineHeight = int16_t(mValueFont->GetFontHeight() + mLook.lineHeightChange);
    }
    mValueText.reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
    mValueText->SetFont(mValueFont.get());
    mValueText->SetOpaque(0);
    mLabelText.reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
    mLabelText->SetFont(mLabelFont.get());
    mLabelText->SetOpaque(0);
    // The sheet gets plain pointers to the two texts, which therefore have to exist before it and
    // stay alive as long as it does.
    mSheet.reset(MakeOrThrow<EquipmentDataSheet>(mLabelText.get(), mValueText.get(), mLook.sheetLabelLeft,
                                                 mLook.sheetLabelRight, mLook.sheetValueLeft, mLook.sheetValueRight,
                                                 mLineHeight));

    mApprovedPicture.reset(NewPicture(this, kApprovedRow, mLook.markFrame));
    mDeniedPicture.reset(NewPicture(this, kDeniedRow, mLook.markFrame));
}

PushButton* ShopWindow::MakeButton(const zRect& frame, int32_t pressedRow, const SideNameRow* table,
                                   const zCallback& onClick)
{
    // The table must hold the released picture in the row after pressedRow. The button is returned
    // without being stored in a member of this class.
    PushButton* button = CreateSidePictureButton(this, frame, pressedRow, table);
    button->SetClickHandler(onClick);
    return button;
}

PushButton* ShopWindow::MakePageButton(const zRect& frame, const zCallback& onClick)
{
    return MakeButton(frame, kNextPressedRow, kShopArt, onClick);
}

PushButton* ShopWindow::MakeCancelButton(const zRect& frame, const zCallback& onClick)
{
    return MakeButton(frame, kCancelPressedRow, kShopArt, onClick);
}

void ShopWindow::BuildSlotButtons(const zRect (&equipment)[kEquipmentButtons],
                                  const zRect (&transports)[kTransportButtons], const SideNameRow& emptyPanel,
                                  const zCallback& onEquipment, const zCallback& onTransport)
{
    for (int32_t i = 0; i < kEquipmentButtons + kTransportButtons; ++i) {
        const bool isEquipment = i < kEquipmentButtons;
        // One loop serves both groups: i 0 to 6 are equipment, and i 7 to 9 become transport
        // indexes 0 to 2.
        const int32_t index = isEquipment ? i : i - kEquipmentButtons;
        const zRect& frame = isEquipment ? equipment[index] : transports[index];
        // Kept for DrawSlotNames, which walks the slots in this same combined order.
        mSlotFrames[i] = frame;
        EquipmentSlotButton* button = EquipmentSlotButton::Create(
            this, frame, ShopArtName(kSlotPressedRow), ShopArtName(kSlotReleasedRow), emptyPanel[CurrentSideTheme()],
            ShopArtName(kSlotAffordableRow), ShopArtName(kSlotAffordableChosenRow), ShopArtName(kSlotDearRow),
            ShopArtName(kSlotDearChosenRow));
        button->SetState(PushButton::kStateDisabled);
        button->SetMomentary(false);
        // The index counts within its group, so equipment 2 and transport 2 both carry 2; the
        // separate click handlers tell them apart.
        button->SetUserValue(index);
        button->SetClickHandler(isEquipment ? onEquipment : onTransport);
        // The slot list takes ownership of the button here.
        if (isEquipment) mEquipment.SetButton(int16_t(index), button);
        else mTransport.SetButton(int16_t(index), button);
    }
}

void ShopWindow::BuildPanels()
{
    mSheetPanel.reset(NewPicture(this, kSheetPanelRow, mLook.sheetPanelFrame));
    // One picture serves all the name strips: it starts at the first, and DrawBackground moves it
    // from strip to strip.
    mNamePanel.reset(NewPicture(this, kNamePanelRow, mLook.nameFrames[0]));
    mTotalPanel.reset(NewPicture(this, kTotalPanelRow, mLook.totalPanelFrame));
    for (int32_t i = 0; i < kNameStrips; ++i) mNameRects[i] = mLook.nameFrames[i];
}

void ShopWindow::DrawBackground(uint8_t& sheetChanged, uint8_t& namesChanged)
{
    // No flag set means a full redraw, not that nothing has changed.
    if (sheetChanged == 0 && namesChanged == 0) {
        mBackdrop->Draw();
        return;
    }
    // This is reached with the names flag alone too, so a page change also wipes the sheets. The
    // total panel is not drawn here.
    sheetChanged = 0;
    mSheetPanel->Draw();
    if (namesChanged == 0) return;
    namesChanged = 0;
    for (const zRect& rect : mNameRects) {
        mNamePanel->SetFrame(rect);
        mNamePanel->Draw();
    }
}

void ShopWindow::DrawSlotNames()
{
    mLabelText->SetJustify(zStyledText::kCentered);
    for (int32_t i = 0; i < kEquipmentButtons + kTransportButtons; ++i) {
        const bool isEquipment = i < kEquipmentButtons;
        const int16_t index = int16_t(isEquipment ? i : i - kEquipmentButtons);
        EquipmentSlotButton* button = isEquipment ? mEquipment.Button(index) : mTransport.Button(index);
        // Empty slots are skipped, so a name strip stays blank below them.
        if (button == nullptr || !button->HasItem()) continue;
        mLabelText->SetFrame(NameFrame(mSlotFrames[i]));
        mLabelText->Assign(verbatimText(RowName(uint16_t(button->GetItem())).c_str()));
        mLabelText->Draw();
    }
}

void ShopWindow::DrawNumber(const zRect& frame, int32_t value)
{
    // The longest 32-bit value, "-2147483648", needs 12 bytes with its terminator, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    mValueText->SetForeColor(zColor(0, 0, 0));
    mValueText->SetJustify(zStyledText::kRight);
    mValueText->SetFrame(frame);
    mValueText->Assign(verbatimText(text));
    mValueText->Draw();
}

std::string ShopWindow::RowName(uint16_t row) { return equipmentName(equipmentRow(row)); }
