#pragma once
// ShopWindow: what the two shop windows (purchase, upgrade) have in common. Each is a modal pop-up drawn from
// side-themed art over its background picture: a page of seven equipment slots and a page of three transport
// slots (SlotList), two fonts and their texts, the data sheets of the chosen equipment and transport, the approval
// and refusal marks, and the three blank panels that a choice or a page change redraws instead of the whole
// background (the sheets, the strips of slot names, the total). The equipment and transport prices of the choice
// and their total stand here too.
//
// What makes one shop another stays in the window: its frames (ShopLook), its buttons and their handlers, its
// choosing rules and the rest of its drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/base/zCallback.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zWindow.h"
#include "game/windows/SlotList.h"

class EquipmentDataSheet;
class EquipmentSlotButton;
class PushButton;
class zFont;
class zPicture;
class zStyledText;

// Where a shop puts its common parts.
struct ShopLook {
    const SideArt* background;   // the background picture and the text colour, per art side
    int32_t lineHeightChange;    // the line height is the value font's height plus this
    zRect markFrame;             // the approval and refusal marks
    zRect sheetPanelFrame;       // the blank panel behind both data sheets
    zRect totalPanelFrame;       // the blank panel behind the total
    zRect nameFrames[6];         // the strips under the slot rows: four of equipment, two of transports
    int32_t sheetLabelLeft, sheetLabelRight, sheetValueLeft, sheetValueRight;   // the sheets' two columns
};

class ShopWindow : public zWindow {
public:
    static constexpr int32_t kEquipmentButtons = 7;
    static constexpr int32_t kTransportButtons = 3;
    static constexpr int32_t kTransportGroup = 7;
    static constexpr int32_t kNameStrips = 6;

    ~ShopWindow() override;

    // No menus.
    void BuildMenus() override {}

    // ---- the state, for the windows' callers and for tests ----
    const SlotList& EquipmentList() const { return mEquipment; }
    const SlotList& TransportList() const { return mTransport; }
    EquipmentSlotButton* EquipmentButton(int32_t i) const { return mEquipment.Button(int16_t(i)); }
    EquipmentSlotButton* TransportButton(int32_t i) const { return mTransport.Button(int16_t(i)); }
    int16_t EquipmentPrice() const { return mEquipmentPrice; }
    int16_t TransportPrice() const { return mTransportPrice; }
    int32_t Total() const { return int32_t(mEquipmentPrice) + int32_t(mTransportPrice); }

protected:
    // The window base on the empty rectangle: modal, not resizable, pop-up, taking keys. Not opened yet.
    explicit ShopWindow(const ShopLook& look);

    // Opens the window and builds the common parts, then the window's own (`buildOwn`). When a part cannot be
    // made ("exNilPtr") the failure passes on; what was made goes with the window.
    void OpenAndBuild(const std::function<void()>& buildOwn);
    // The shop's buttons: the page buttons ("more", Next) and Cancel take the common art, a button of the
    // window's own from the pressed row of its table and the released row after it.
    PushButton* MakePageButton(const zRect& frame, const zCallback& onClick);
    PushButton* MakeCancelButton(const zRect& frame, const zCallback& onClick);
    PushButton* MakeButton(const zRect& frame, int32_t pressedRow, const SideNameRow* table, const zCallback& onClick);
    // The ten slot buttons (equipment, then transports) in their frames, disabled, latching, with their index as
    // user value; `emptyPanel` is the picture of a slot without an item.
    void BuildSlotButtons(const zRect (&equipment)[kEquipmentButtons], const zRect (&transports)[kTransportButtons],
                          const SideNameRow& emptyPanel, const zCallback& onEquipment, const zCallback& onTransport);
    // The sheet, name and total panels.
    void BuildPanels();

    // The draw's first step: with either flag set the sheet panel (the sheet flag cleared) and, with the names
    // flag, the strips of names (cleared too); with neither the whole background.
    void DrawBackground(uint8_t& sheetChanged, uint8_t& namesChanged);
    // The name of every slot's item, bold and centred in its NameFrame.
    void DrawSlotNames();
    // Where the name of the item of the slot button in `slot` is written.
    virtual zRect NameFrame(const zRect& slot) const = 0;
    // A number ("%d") in black, right-aligned, in the value font.
    void DrawNumber(const zRect& frame, int32_t value);
    // The name of an equipment row as the windows show it.
    static std::string RowName(uint16_t row);

    // The parts, owned here; they go in the reverse order (the sheet before the texts, the texts before their
    // fonts), after the window's own and before the window.
    const ShopLook& mLook;
    std::unique_ptr<zFont> mValueFont;
    std::unique_ptr<zFont> mLabelFont;
    std::unique_ptr<zStyledText> mValueText;
    std::unique_ptr<zStyledText> mLabelText;
    std::unique_ptr<zPicture> mBackdrop;
    std::unique_ptr<zPicture> mApprovedPicture;
    std::unique_ptr<zPicture> mDeniedPicture;
    std::unique_ptr<zPicture> mSheetPanel;
    std::unique_ptr<zPicture> mNamePanel;
    std::unique_ptr<zPicture> mTotalPanel;
    zRect mNameRects[kNameStrips];
    std::unique_ptr<EquipmentDataSheet> mSheet;
    int16_t mLineHeight = 0;
    int16_t mEquipmentPrice = 0;
    int16_t mTransportPrice = 0;
    SlotList mEquipment{kEquipmentButtons, false};
    SlotList mTransport{kTransportButtons, true};

private:
    // The background (the window's size, centred on the screen), the fonts with the line height, the two texts
    // without background fill, the data sheet and the two marks.
    void BuildFrame();

    // The slot buttons' frames: equipment, then transports.
    zRect mSlotFrames[kEquipmentButtons + kTransportButtons];
};
