#pragma once
// UpgradeWindow: the modal pop-up in which the side to move exchanges one unit's equipment and organic transport
// for others of the same class. A page of seven equipment slots (the unit's class as its nation fields it now) and
// a page of three transport slots (those the chosen equipment may take), each with a Next button when longer; the
// unit's present equipment and transport with their value, the data sheets of the chosen ones, the prestige, the
// total and its approval stamp, and Upgrade and Cancel. It opens on the page of the present equipment, chosen at
// no cost; the present transport also costs nothing. Upgrade carries the change out (applyUpgrade) and closes.
//
// Opened from the deployment window (the deployment flag), the change leaves the map undrawn.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zPaneEvents.h"
#include "game/windows/ShopWindow.h"

class PushButton;
struct UnitRecord;

// The window's background per art side, with the text colour of its names and sheets.
extern const SideArt upgradeWindowArt;

extern const char kNoUpgradePathText[];

class UpgradeWindow : public ShopWindow {
public:
    // Builds and shows the window for the unit; with nothing to offer, shows the refusal and closes itself.
    // "exNilPtr" when a part cannot be made.
    UpgradeWindow(UnitRecord* unit, bool fromDeployment);
    ~UpgradeWindow() override;

    void Draw(const zRect& rect) override;

    // ---- click handlers (the slot's index is its user value) ----
    void NextEquipmentPage(zPaneByteEvent* event);
    void SelectEquipment(zPaneByteEvent* event);
    void NextTransportPage(zPaneByteEvent* event);
    void SelectTransport(zPaneByteEvent* event);
    void DoUpgrade(zPaneByteEvent* event);
    void DoCancel(zPaneByteEvent* event);

    // ---- the same by index ----
    void ShowNextEquipmentPage();
    void ChooseEquipment(int16_t i);
    void ShowNextTransportPage();
    void ChooseTransport(int16_t i);
    // The change carried out when it costs something the side can pay; the window closes.
    void Confirm();

    // ---- the state, for tests ----
    const UnitRecord* Unit() const { return mUnit; }
    int16_t ClassOfUnit() const { return mClass; }
    bool Refused() const { return mRefused; }
    bool FromDeployment() const { return mDeployment != 0; }
    // 0 no stamp (the total was always 0), 1 affordable, 2 too dear.
    uint8_t Stamp() const { return mStamp; }
    // The rows Upgrade would give the unit: the chosen equipment and the chosen transport (0 none).
    uint16_t ChosenEquipmentRow() const;
    uint16_t ChosenTransportRow() const;
    PushButton* NextEquipmentButton() const { return mNextEquipmentButton.get(); }
    PushButton* NextTransportButton() const { return mNextTransportButton.get(); }
    PushButton* UpgradeButton() const { return mUpgradeButton.get(); }
    PushButton* CancelButton() const { return mCancelButton.get(); }

private:
    void BuildParts();
    void Offer();
    // The stamp and the Upgrade button after a change of choice.
    void UpdateUpgradeState();
    // The present rows are marked affordable whatever they would cost.
    void MarkPresentRows();
    void DrawEquipmentSheet(uint16_t row);
    void DrawTransportSheet(uint16_t row);
    // The name line's top is 2 pixels above the slot's bottom, one line high.
    zRect NameFrame(const zRect& slot) const override;

    UnitRecord* mUnit;
    int16_t mClass = 0;
    int16_t mGroup = 0;
    std::unique_ptr<PushButton> mNextEquipmentButton;
    std::unique_ptr<PushButton> mNextTransportButton;
    std::unique_ptr<PushButton> mUpgradeButton;
    std::unique_ptr<PushButton> mCancelButton;
    uint8_t mDeployment = 0;
    uint8_t mSheetDirty = 0;
    uint8_t mLinesDirty = 0;
    uint8_t mStamp = 0;
    bool mRefused = false;
};

// Opens the upgrade window for the unit (from the battlefield: the map is redrawn after the change); false when it
// cannot be made.
bool openUpgradeWindow(UnitRecord& unit);
// The battlefield's upgrade rule and window hooks, and the redraw after an upgrade.
void installUpgradeWindow();
