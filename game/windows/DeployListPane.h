#pragma once
// DeployListPane: the deployment window's scrolling list of cards, one per entry of the deployment list (three in
// view, a vertical scroll bar for the rest). A card shows the unit's picture as it travels, its strength badge, a
// marker for its organic transport, its experience medals, its equipment and unit names and "DEPLOYED" once it is on
// the map; the chosen unit is outlined. A click on the left third of a card chooses it in the deployment window.
#include <cstdint>
#include <memory>

#include "framework/ui/ScrollerPane.h"

class zFont;
class zLineShape;
class zPicture;
class zRectShape;
class zStyledText;
struct UnitRecord;

class DeployListPane : public ScrollerPane {
public:
    static constexpr int32_t kVisibleCards = 3;
    static constexpr int32_t kMedals = 6;

    // The shown pane in the frame (which holds the scroll bar too); "exNilPtr" when it or a part cannot be made.
    static std::unique_ptr<DeployListPane> Create(zPane* parent, const zRect& frame);

    DeployListPane(zPane* parent, const zRect& frame);
    ~DeployListPane() override;

    void Open() override;
    void Draw(const zRect& rect) override;
    bool MouseDown(zEvent& event) override;
    void ComputeVisibleCells() override;

    // Scrolls so that the unit's card is in view (the first visible card when it was above, the last when below);
    // with none, only redraws.
    void ShowSelection(const UnitRecord* unit);

    // The list entry of a point in the pane, -1 right of the cards' first third.
    int32_t EntryAt(const zPoint& point) const;
    // The medal numbers (1-6) a unit's experience shows, in drawing order; answers how many.
    static int32_t MedalsOf(const UnitRecord& unit, int32_t out[kMedals]);
    // The equipment row of the picture a unit is drawn with (its own, its organic transport's or its carrier's).
    static uint16_t PictureRowOf(const UnitRecord& unit);
    // The height of one card and its gap (42 + the font's height + 5).
    int32_t CardStep() const;

private:
    void DrawCard(int32_t entry, const zPoint& origin);
    void DrawTextIn(const char* text, const zRect& frame);

    std::unique_ptr<zPicture> mTransportPictures[2];
    std::unique_ptr<zPicture> mMedals[kMedals];
    std::unique_ptr<zRectShape> mOutline;
    std::unique_ptr<zLineShape> mSeparator;
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zStyledText> mText;
    std::unique_ptr<zPicture> mBackdrop;
    int32_t mFontHeight = 12;
};
