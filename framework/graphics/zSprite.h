#pragma once
// Image items: zImageGraphic, the interface of an item that shows one image in a frame, and zSprite, a single
// run-length image of a resource file (the engine of the named pictures).
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/graphics/zGraphic.h"
#include "framework/graphics/zRLEImage.h"

class zPalette;
class zResourceFile;

class zImageGraphic : public zGraphic {
public:
    explicit zImageGraphic(zPort* port = nullptr) : zGraphic(port) {}

    virtual zPoint GetSize() const = 0;
    // r = (0, 0, width, height); returns r.
    virtual zRect& GetBounds(zRect& r) const = 0;
    virtual void MakePalette(zPalette& palette) = 0;
    virtual void SetFrame(const zRect& frame) = 0;
    virtual const zRect& GetFrame() const = 0;
    virtual void UpdateCanvas() = 0;
    virtual void SetImage(uint32_t id) = 0;
    virtual void DrawInFrame(int32_t unused) = 0;
    virtual void SetShift(int16_t red, int16_t green, int16_t blue) = 0;
    virtual void SetShiftAll(int16_t shift) = 0;
    // Whether the item is drawn highlighted; no image item is.
    virtual int32_t IsHighlighted() const = 0;
    // True: transparent on screen device contexts; false: opaque.
    virtual void SetMasked(bool masked) = 0;
};

class zSprite : public zImageGraphic {
public:
    // The image of file named name (its id: ResourceIdFromName of the text), for port; "exNilPtr" when it cannot
    // be made, "exMedia" when the file does not hold it.
    static zSprite* Create(zResourceFile* file, const zString& name, zPort* port);

    // Attached to and fixed on port when given; the image draws into that port's canvas; frame = port's frame.
    // "exNilPtr" for a null file.
    zSprite(zResourceFile* file, const zString& name, zPort* port);
    ~zSprite() override;

    // DrawInFrame(0).
    void Draw() override { DrawInFrame(0); }

    zPoint GetSize() const override;
    zRect& GetBounds(zRect& r) const override;
    void MakePalette(zPalette& palette) override;
    void SetFrame(const zRect& frame) override { mFrame = frame; }
    const zRect& GetFrame() const override { return mFrame; }
    // The image draws into the canvas of the item's port from now on.
    void UpdateCanvas() override;
    void SetImage(uint32_t id) override;
    // Draws the image at the frame's top-left corner.
    void DrawInFrame(int32_t unused) override;
    void SetShift(int16_t red, int16_t green, int16_t blue) override;
    void SetShiftAll(int16_t shift) override;
    int32_t IsHighlighted() const override { return 0; }
    void SetMasked(bool masked) override;

    zRLEImage* GetImage() const { return mImage.get(); }
    zResourceFile* GetResourceFile() const { return mFile; }

private:
    zRect mFrame;
    zResourceFile* mFile;
    std::unique_ptr<zRLEImage> mImage;
};
