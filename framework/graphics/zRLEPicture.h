#pragma once
// zRLEPicture: one picture of a numbered sheet of the tile art ("m000", "u042", ...): a prefix letter and three
// digits. One image is kept and switched to the current number at each draw. Drawn into the current port,
// always masked (transparent on screen device contexts), mirrored while the mirror switch is set.
#include <cstdint>
#include <memory>

#include "framework/base/zCommandCode.h"
#include "framework/base/zGeometry.h"
#include "framework/graphics/zGraphic.h"
#include "framework/graphics/zRLEImage.h"

class zRLEPicture : public zGraphic {
public:
    // The sheet of code's first character (the picture "<c>000"); the image comes from gTileArtResources.
    zRLEPicture(int32_t unused, const zCommandCode& code);
    ~zRLEPicture() override;

    // DrawShaded(false).
    void Draw() override { DrawShaded(false); }

    virtual const zRect& GetFrame() const { return mFrame; }
    virtual void PlaceAt(const zRect& r) { PlaceAt(r.mLeft, r.mTop); }
    // frame = (x, y, x + width, y + height).
    virtual void PlaceAt(int32_t x, int32_t y);
    virtual void PlaceAt(const zPoint& p) { PlaceAt(p.mX, p.mY); }
    // Draws with all three shifts -64 (dimmed) when the flag is set, else unshifted.
    virtual void DrawShaded(bool shaded);

    const zPoint& GetSize() const { return mSize; }
    // The picture "<prefix><n as three digits>". Each digit is kept within its byte, so numbers past 999 name a
    // picture no sheet holds but never change the prefix.
    void SetNumber(uint32_t n);
    void SetRemapIndex(int16_t index);
    void DrawShifted(int16_t red, int16_t green, int16_t blue);

    // The mirror switch, set by users through this reference.
    uint8_t& MirrorSwitch() { return mMirror; }
    uint32_t GetId() const { return mId; }
    uint32_t GetPrefix() const { return mPrefix; }
    zRLEImage* GetImage() const { return mImage.get(); }

private:
    // Prepares the image for the current port; null when there is nothing to draw on or with.
    zRLEImage* PrepareImage();
    void DrawImage();

    uint8_t mMirror = 0;
    zPoint mSize;
    zPoint mSpare;
    zRect mSpareRect;
    zRect mFrame;
    uint32_t mPrefix;
    uint32_t mId;
    std::unique_ptr<zRLEImage> mImage;
    int16_t mRemapIndex = -1;
};
