#pragma once
// PurchaseWindow: the shop in which the side to move spends prestige on new units. A modal pop-up drawn from
// side-themed art: a flag per nation of the side, ten class buttons, a page of seven equipment slots and a page of
// three organic-transport slots (each with a "more" button when the list is longer), the data sheets of the chosen
// equipment and transport, the side's prestige, its free core and auxiliary slots, the total price with its
// approval or refusal mark, and Buy and Cancel. What is offered is the rules' purchase list of the chosen nation
// at the current date, every price prestigeMultiple x 12 while the window exists.
//
// The window remembers, per side, the nation, class, equipment and transport chosen last (gPurchaseMemory), and
// reopens there. Buying (Purchasing.cpp) chooses the slot, prepares the unit and hands the map over to placement;
// the window then closes.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zPaneEvents.h"
#include "game/windows/ShopWindow.h"

class NationFlagButton;
class PushButton;
class StatePictureButton;
struct UnitRecord;

// Per side: the nation button, the class button, the equipment list index and the transport list index (-1
// none) chosen last. All 0 at the start of the run; never saved.
extern int16_t gPurchaseMemory[2][4];
// The window's background per art side, with the text colour of its names and sheets.
extern const SideArt purchaseWindowArt;

class PurchaseWindow : public ShopWindow {
public:
    static constexpr int32_t kNationButtons = 5;
    static constexpr int32_t kClassButtons = 10;

    // Builds, lays out, opens and shows the window, then restores the side's last choices. "exNilPtr" when a part
    // cannot be made.
    PurchaseWindow();
    // Remembers the choices, sets the purchase state back to 0.
    ~PurchaseWindow() override;

    // Always true.
    static bool CanOpen() { return true; }

    void Draw(const zRect& rect) override;

    // ---- click handlers (the button's index is its user value) ----
    void SelectNation(zPaneByteEvent* event);
    void SelectClass(zPaneByteEvent* event);
    void SelectEquipment(zPaneByteEvent* event);
    void SelectTransport(zPaneByteEvent* event);
    void NextEquipmentPage(zPaneByteEvent* event);
    void NextTransportPage(zPaneByteEvent* event);
    void Buy(zPaneByteEvent* event);
    void Cancel(zPaneByteEvent* event);

    // ---- the same by index ----
    void ChooseNation(int16_t v);
    void ChooseClass(int16_t v);
    void ChooseEquipment(int16_t v);
    void ChooseTransport(int16_t v);
    void ShowNextEquipmentPage();
    void ShowNextTransportPage();

    // ---- purchasing and placement (Purchasing.cpp) ----
    // Fills the record from the window's choices for gPurchaseSlot; cost gets equipment + transport price.
    void PrepareUnit(UnitRecord& unit, int16_t& cost);
    // The prepared unit goes onto the hex: paid, stored, spotting, posted; placement ends.
    static void PlaceUnit(const zPoint& hex);
    // Placement ends without a unit placed (nothing is paid).
    static void EndPlacement();

    // ---- the state, for the battlefield and for tests ----
    int16_t Nation() const { return mNation; }
    int16_t ClassIndex() const { return mClass; }
    int16_t Group() const { return mGroup; }
    int16_t LastNation() const { return mLastNation; }
    const uint8_t* FreeSlots() const { return mFreeSlots; }
    const uint8_t* FirstFree() const { return mFirstFree; }
    // Whether the approval mark (not the refusal) shows; meaningful once a total was not 0.
    bool Approved() const { return mApproved == 1; }
    // Whether Buy may be pressed: a nation, an offered equipment row and prestige for the total.
    bool CanBuy() const;
    NationFlagButton* NationButton(int32_t i) const
    {
        return i >= 0 && i < kNationButtons ? mNationButtons[i].get() : nullptr;
    }
    StatePictureButton* ClassButton(int32_t i) const
    {
        return i >= 0 && i < kClassButtons ? mClassButtons[i].get() : nullptr;
    }
    PushButton* MoreEquipmentButton() const { return mMoreEquipmentButton.get(); }
    PushButton* MoreTransportButton() const { return mMoreTransportButton.get(); }
    PushButton* BuyButton() const { return mBuyButton.get(); }
    PushButton* CancelButton() const { return mCancelButton.get(); }

private:
    void BuildParts();
    // Nothing offered: no class, no equipment, no transport, no Buy.
    void EmptyShop();
    // The Buy button and the mark after a change of choice or prestige.
    void UpdateBuyState();
    // The name takes the whole height of the strip of mNameRects under the slot button.
    zRect NameFrame(const zRect& slot) const override;
    void DrawNumbers();
    void DrawSheets();

    std::unique_ptr<NationFlagButton> mNationButtons[kNationButtons];
    std::unique_ptr<PushButton> mMoreEquipmentButton;
    std::unique_ptr<PushButton> mMoreTransportButton;
    std::unique_ptr<PushButton> mBuyButton;
    std::unique_ptr<PushButton> mCancelButton;
    std::unique_ptr<StatePictureButton> mClassButtons[kClassButtons];
    uint8_t mEquipmentChanged = 0;
    uint8_t mTransportChanged = 0;
    uint8_t mApproved = 0;
    int16_t mLastNation = -1;
    int16_t mGroup = kNoPurchaseGroup;
    int16_t mNation = -1;
    int16_t mClass = -1;
    uint8_t mFreeSlots[3] = {};
    uint8_t mFirstFree[3] = {255, 255, 255};
};

// Registers the purchase window's creator for game window kind 0 through the factory's registration, and its
// placement with the battlefield's clicks and turn end.
void installPurchaseWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()));
