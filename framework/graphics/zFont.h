#pragma once
// zFont: one platform font with its face name, size and style, and the measuring of text in it.
//
// The size is the character height in pixels (the screen's resolution does not scale it). Style bits: 1 bold
// (weight 700, else 500), 2 italic, 4 underline, 8 strike-out. The platform font is made at construction and again
// at the next use after SetStyle; Select and Deselect bracket drawing with the font in the current port's device
// context. Measuring works without any port.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/base/zString.h"

class GdiContext;
class GdiFont;

class zFont {
public:
    static constexpr int32_t kBold = 1;
    static constexpr int32_t kItalic = 2;
    static constexpr int32_t kUnderline = 4;
    static constexpr int32_t kStrikeOut = 8;

    // "Arial", 10, style 0. Both constructors make the platform font at once: "exNilPtr" when it cannot be made.
    zFont();
    zFont(const zString& name, int16_t size, int32_t style);
    // For fonts built before the program runs (gDefaultFont): the platform font is made at the first use, so a
    // missing font file is reported then (and by CheckFontFiles at start-up), never during static construction.
    struct Deferred {};
    explicit zFont(Deferred);
    virtual ~zFont();
    zFont(const zFont&) = delete;
    zFont& operator=(const zFont&) = delete;

    // ---- virtual operations, in this order ----
    // Font, previous font and device context forgotten.
    virtual void ClearHandles();
    // Only while stale: makes the platform font (height -size, weight and slant from the style, variable-pitch
    // Swiss family, face = name). "exNilPtr" when it cannot be made (the reason goes to the debugger output);
    // the font made before, if any, is kept then and the font stays stale.
    virtual void NativeCreate();
    // Deletes the platform font when there is one.
    virtual void DeleteNative();

    const zString& GetName() const { return mName; }
    int16_t GetSize() const { return mSize; }
    int32_t GetStyle() const { return mStyle; }
    // Stores the style; the platform font is made anew at its next use.
    void SetStyle(int32_t style);
    // Takes the other font's name, size and style, and makes the platform font for them at once ("exNilPtr" as
    // the constructors).
    void Assign(const zFont& other);

    // Selects the font into the current port's device context (made first when stale), remembering the font it
    // replaced; without a current port nothing is selected.
    void Select();
    // Selects the remembered font back into the current port's device context.
    void Deselect();

    // The font's height plus its external leading.
    uint16_t GetFontHeight();
    // The extent of the string's characters as one line (tabs and line breaks measured as characters).
    uint16_t GetStringHeight(const zString& text);
    uint16_t GetStringWidth(const zString& text);

    // The platform font (null until made); the edit control takes it for its text.
    GdiFont* GetNativeFont() const { return mFont.get(); }
    bool IsSelected() const { return mSelected != 0; }
    bool IsStale() const { return mStale != 0; }
    GdiContext* GetSelectedDC() const { return mDC; }

    // At start-up: whether the font files text needs are there and usable; otherwise a message for the user.
    static bool CheckFontFiles(std::string& message);

private:
    // Measures text with the font selected into a context of its own; returns the extent.
    void Measure(const char* text, int32_t length, int32_t& width, int32_t& height);

    zString mName;
    int16_t mSize;
    int32_t mStyle;
    uint8_t mSelected = 0;
    uint8_t mStale = 1;
    std::unique_ptr<GdiFont> mFont;
    const GdiFont* mPreviousFont = nullptr;
    GdiContext* mDC = nullptr;
};

// "Arial", 10, style 0; built before the program runs and destroyed at exit.
extern zFont gDefaultFont;
