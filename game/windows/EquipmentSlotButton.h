#pragma once
// EquipmentSlotButton: one offered equipment type in the shop windows. A base picture (pressed or released) with
// the type's unit picture centred in it, and to its right a status panel that tells whether the slot is empty,
// affordable or too dear, and whether it is the chosen one. Only the base takes clicks.
//
// The owner sets the state (0 empty, 1 up, 4 chosen), the press feedback, the user value and the click handler.
#include <cstdint>
#include <memory>

#include "framework/ui/PushButton.h"

class zPicture;

class EquipmentSlotButton : public PushButton {
public:
    // The status panels, by the look they give.
    enum Panel : int32_t { kEmptyPanel = 0, kAffordablePanel, kAffordableChosenPanel, kDearPanel, kDearChosenPanel };

    // A new button, shown: base pressed, base released, then the five panels (empty, affordable, affordable
    // chosen, too dear, too dear chosen). "exNilPtr" when it or a panel cannot be made.
    static EquipmentSlotButton* Create(zPane* parent, const zRect& frame, const char* basePressed,
                                       const char* baseReleased, const char* emptyPanel, const char* affordablePanel,
                                       const char* affordableChosenPanel, const char* dearPanel,
                                       const char* dearChosenPanel);

    EquipmentSlotButton(zPane* parent, const zRect& frame, const char* basePressed, const char* baseReleased,
                        const char* const panels[5]);
    ~EquipmentSlotButton() override;

    // Shown when made: opening does nothing more.
    void Open() override {}
    void Draw(const zRect& rect) override;

    // ---- added ----
    virtual void Spare() {}
    // The item (an equipment row); redraws the whole button when asked.
    virtual void SetItem(uint32_t row, bool redraw);
    virtual uint32_t GetItem() const { return mItem; }
    virtual bool HasItem() const { return mHasItem != 0; }
    virtual void ClearItem(bool redraw);

    // Affordable or too dear; the whole button is drawn again at the next paint.
    void MarkAffordable();
    void MarkUnaffordable();
    bool IsAffordable() const { return mAffordable != 0; }

    // The panel the state and the mark call for now.
    Panel ShownPanel() const;
    // Where the unit picture of a picture size goes (centred on the base, 4 pixels lower).
    zRect UnitPictureFrame(const zPoint& pictureSize) const;
    zPicture* PanelPicture(int32_t panel) const;

protected:
    void UpdatePictureCanvases() override;

private:
    uint8_t mAffordable = 0;
    std::unique_ptr<zPicture> mPanels[5];
    uint8_t mHasItem = 0;
    uint32_t mItem = 0;
};
