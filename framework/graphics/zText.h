#pragma once
// Text items: a text drawn into a frame of the current port with the platform's text layout.
//
// zStyledText is a zString that is also a graphic item; zTextShape is the same item for long texts held in a
// zLongString. Both carry a font (not owned), a frame, a justification (2 right, 3 centred, any other value
// left), a vertical justification (1 bottom, 2 top, 3 centred on a single line; any other value top), a fore
// colour for the text and a back colour, and three option bytes: option 1 (stored only), opaque (the frame is
// filled with the back colour and the text drawn on an opaque background) and word wrap (lines break at blanks;
// the vertical justification is then not applied). Bottom placement needs a single line, which only centring
// asks for, so vertical justification 1 draws at the top as 2 does.
//
// Draw selects the item's font (when it has one), draws the text and deselects the font. An empty text draws
// nothing, not even the background. Setters store their value and draw nothing.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/graphics/zGraphic.h"

class zFont;
class zPort;

// What both text items keep besides their text.
struct zTextFormat {
    zFont* font = nullptr;
    zRect frame;
    int32_t justify = 1;
    int32_t verticalJustify = 2;
    zColor foreColor{0, 0, 0};
    zColor backColor{255, 255, 255};
    uint8_t option1 = 1;
    uint8_t opaque = 1;
    uint8_t wordWrap = 0;
};

// zFont's selection, kept out of this header.
void SelectFont(zFont* font);
void DeselectFont(zFont* font);

// The part both text items share: the format with its setters and the font bracket around DrawText. TextBase is
// the item's text (zString or zLongString).
template <class TextBase>
class zTextItem : public TextBase, public zGraphic {
public:
    static constexpr int32_t kRight = 2;
    static constexpr int32_t kCentered = 3;
    static constexpr int32_t kBottom = 1;
    static constexpr int32_t kTop = 2;

    // ---- virtual operations, in this order after the text's ----
    // Stores the font; an item that is begun selects it at once.
    virtual void SetFont(zFont* font)
    {
        mFormat.font = font;
        if (IsBegun() && font != nullptr) SelectFont(font);
    }
    virtual void SetFrame(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        mFormat.frame.Set(left, top, right, bottom);
    }
    virtual void SetFrame(const zRect& frame) { mFormat.frame = frame; }
    virtual void SetJustify(int32_t justify) { mFormat.justify = justify; }
    virtual void SetVerticalJustify(int32_t justify) { mFormat.verticalJustify = justify; }
    virtual void SetForeColor(const zColor& color) { mFormat.foreColor = color; }
    virtual void SetBackColor(const zColor& color) { mFormat.backColor = color; }
    virtual void SetOption1(uint8_t value) { mFormat.option1 = value; }
    virtual void SetOpaque(uint8_t value) { mFormat.opaque = value; }
    virtual void SetWordWrap(uint8_t value) { mFormat.wordWrap = value; }
    // Draws the text into the frame of the current port with the font selected there.
    virtual void DrawText() = 0;

    // The font bracket around DrawText.
    void Draw() override
    {
        zFont* font = mFormat.font;
        if (font != nullptr) SelectFont(font);
        DrawText();
        if (font != nullptr) DeselectFont(font);
    }

    const zTextFormat& GetFormat() const { return mFormat; }
    zFont* GetFont() const { return mFormat.font; }
    const zRect& GetFrame() const { return mFormat.frame; }

protected:
    explicit zTextItem(zPort* port) : zGraphic(port) {}
    zTextItem(zPort* port, const TextBase& text) : TextBase(text), zGraphic(port) {}

    zTextFormat mFormat;
};

class zStyledText : public zTextItem<zString> {
public:
    // The defaults above, the text copied; attached (and fixed) to the port when one is given.
    zStyledText(zPort* port, const zString& text);
    ~zStyledText() override;

    // Sets the text, then draws.
    virtual void SetTextAndDraw(const zString& text);
    // "exFalse" when the platform refuses (no port is focused).
    void DrawText() override;
};

class zTextShape : public zTextItem<zLongString> {
public:
    zTextShape(zPort* port, const zLongString& text);
    explicit zTextShape(zPort* port);
    ~zTextShape() override;

    // Takes the pieces of text, then draws.
    virtual void SetTextAndDraw(const zLongString& text);
    // The pieces one after another as one text, drawn as zStyledText draws.
    void DrawText() override;
};
