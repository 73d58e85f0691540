#pragma once
// zPicture: a named picture of the game's art (gArtResources), shown through its own sprite. The name is looked
// up without a three-letter extension and in lower case.
#include <cstdint>
#include <memory>

#include "framework/base/zFileType.h"
#include "framework/base/zGeometry.h"
#include "framework/graphics/zSprite.h"

class zPalette;
class zPort;

class zPicture {
public:
    // "exNilPtr" when the sprite cannot be made; "exMedia" when the art does not hold the picture.
    zPicture(zPort* port, const char* name);
    zPicture(zPort* port, const zMediaRef& ref);
    ~zPicture();
    zPicture(const zPicture&) = delete;
    zPicture& operator=(const zPicture&) = delete;

    // Draws at the frame. A set flag draws the picture dimmed (all shifts -64), a clear one plainly; the shifts
    // change only when the flag differs from the last one.
    void Draw(uint8_t flag = 0);
    // Draws with these shifts (the dimmed state is not changed).
    void DrawShifted(int16_t red, int16_t green, int16_t blue);
    void UpdateCanvas();
    void MakePalette(zPalette& palette);
    // The sprite's highlight: on, the picture draws with its transparency mask on screen canvases.
    void SetHighlight(bool on);

    zPoint GetSize() const;
    // The frame's top-left corner with the picture's size.
    const zRect& GetRect();
    // (0, 0, width, height).
    const zRect& GetBounds();
    void SetFrame(const zRect& frame);
    const zRect& GetFrame() const;
    // The frame's top-left corner to (x, y), its size kept.
    void MoveTo(int32_t x, int32_t y);
    // Deletes the picture (callers that hold it by pointer).
    void Delete() { delete this; }

    zSprite* GetSprite() const { return mSprite.get(); }
    bool IsShifted() const { return mShifted != 0; }

private:
    std::unique_ptr<zSprite> mSprite;
    zRect mResult;
    uint8_t mShifted = 0;
};
