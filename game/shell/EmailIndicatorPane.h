#pragma once
// EmailIndicatorPane: the small picture pane at the main window's lower right that shows an e-mail game is being
// recorded ("aRecOn.bmp") or played back ("aPlyOn.bmp"), drawn over a side-themed back patch.
#include <memory>

#include "framework/ui/zPane.h"

class zPicture;

class EmailIndicatorPane : public zPane {
public:
    // The pane on the parent with its top-left corner at corner, sized to the indicator picture; opened and shown.
    // "exNilPtr" when it cannot be made; a picture the art does not hold fails in the picture.
    static EmailIndicatorPane* Create(zPane* parent, const zPoint& corner, const char* indicatorName,
                                      const char* backName);

    EmailIndicatorPane(zPane* parent, const zPoint& corner, const char* indicatorName, const char* backName);
    ~EmailIndicatorPane() override;

    void Draw(const zRect& rect) override;
    // A new back patch; the pane redrawn when shown.
    void SetBackPicture(const char* name);

    // The back patch of the current art side.
    static const char* BackPictureName();

    zPicture* IndicatorPicture() const { return mIndicator.get(); }
    zPicture* BackPicture() const { return mBack.get(); }

private:
    std::unique_ptr<zPicture> mIndicator;
    std::unique_ptr<zPicture> mBack;
};
