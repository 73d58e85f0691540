#pragma once
// NationFlagButton: a nation's flag on a button base, one per nation of the side in the purchase window. A button
// without a nation (number -1) shows only its base and is disabled.
#include <cstdint>
#include <memory>

#include "framework/ui/PushButton.h"

class zRectShape;

class NationFlagButton : public PushButton {
public:
    // The size of a flag picture, and where it stands on the base.
    static constexpr int32_t kFlagWidth = 20;
    static constexpr int32_t kFlagHeight = 13;
    static constexpr int32_t kFlagInset = 4;

    // A new button, shown, without a nation and disabled. "exNilPtr" when it cannot be made.
    static NationFlagButton* Create(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);

    NationFlagButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);
    ~NationFlagButton() override;

    // Shown when made: opening does nothing more.
    void Open() override {}
    void Draw(const zRect& rect) override;

    // ---- added ----
    virtual void Spare() {}
    // The nation code (1-24) shown; the button becomes usable (state 1).
    virtual void SetNumber(int32_t nation, bool redraw);
    // No nation; the button is disabled (state 0).
    virtual void Clear(bool redraw);
    virtual int32_t GetNumber() const { return mNumber; }

    // The flag picture drawn for the nation (nation - 1), -1 for none.
    int32_t FlagPicture() const { return mNumber >= 1 ? mNumber - 1 : -1; }

private:
    int32_t mNumber = -1;
    std::unique_ptr<zRectShape> mFlagShape;
};
