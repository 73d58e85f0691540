#pragma once
// Drawing ports and the focus stack.
//
// A port is anything drawn into: panes and windows (subsystem of the panes) and the offscreen port a pane
// composes in. It knows its size and frame, a fore colour (what its canvas fills with) and a back colour, the
// graphic elements attached to it, and its canvas: the platform surface behind it, which is also its native peer
// (deleted with the port). Drawing happens between Focus and Unfocus: Focus makes the port gCurrentPort, which
// every drawing routine reads, opens its canvas's device context and begins the attached elements. Foci nest
// through gPortStack; only the current port's canvas holds an open device context.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zList.h"
#include "framework/base/zObject.h"

class zGraphic;
class zNativeCanvas;
class zNativeOffScreenCanvas;
class zPalette;

class zPort : public zObject {
public:
    // Size: (w, h) when w is not 0; (0, h) when only h is; the parent's frame size (in its parent) when both are
    // 0 and there is a parent; else (0, 0). Colours: the parent's, or fore kWhite and back kBlack.
    zPort(zPort* parent, int32_t width, int32_t height);
    // Deletes the elements still attached; the canvas goes with the native peer.
    ~zPort() override;

    // ---- virtual operations, in this order after zObject's ----
    // Stores the canvas as the canvas and the native peer (a different canvas held before is deleted).
    virtual void SetCanvas(zNativeCanvas* canvas);
    // Pushes the current port, becomes current, lets the canvas begin drawing and begins every element. A port
    // without a canvas cannot be focused: "exNilPtr", and nothing changes.
    virtual bool Focus();
    // Pops the previous port, ends every element, lets the canvas end drawing (reopening the previous port's
    // device context) and makes the previous port current again. With an empty stack the previous port is null.
    virtual bool Unfocus();
    // The unfocus of a port destroyed while focused (a handler that closed its own window): pops the port it had
    // taken the focus from and makes that one current again, drawing where it drew.
    static void UnfocusDestroyed();
    // Stored; a current port with a canvas also rebuilds the canvas's fill brush.
    virtual void SetForeColor(const zColor& color);
    virtual void SetBackColor(const zColor& color);
    virtual const zColor& GetBackColor() const { return mBackColor; }
    virtual const zColor& GetForeColor() const { return mForeColor; }
    // Focuses, fills r (the frame for kEmptyRect) with the fore colour through the canvas, unfocuses.
    virtual void FillRect(const zRect& r);
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual bool IsOffScreen() const { return false; }
    virtual void AttachGraphic(zGraphic* graphic);
    virtual void DetachGraphic(zGraphic* graphic);
    virtual zPalette* GetPalette() = 0;
    // The port drawing goes to (a pane answers its offscreen port when it has one).
    virtual zPort* DrawingPort() { return this; }

    // ---- queries the window layer answers for its panes and windows ----
    virtual bool IsWindow() const { return false; }
    // The port's frame in its parent's coordinates (a pane's placement); the own frame here.
    virtual zRect GetFrameInParent() const { return mFrame; }

    const zRect& GetFrame() const { return mFrame; }
    const zPoint& GetSize() const { return mSize; }
    zNativeCanvas* GetCanvas() const { return mCanvas; }
    zNativeCanvas* GetNativeCanvas() const { return mCanvas; }
    bool IsCurrent() const;
    zPort* GetParent() const { return mParent; }
    zPort* GetOwner() const { return mOwner; }
    // Null without a parent; the parent when it is a window; else the parent's owner.
    void ResolveOwner();
    void WillDestroy() {}
    const zCommandCode& GetIdentifier() const { return mIdentifier; }
    void SetIdentifier(const zCommandCode& code) { mIdentifier.Assign(code); }
    const zList& GetElements() const { return mElements; }

    // Copies pixels from source to destination, never scaling (the destination rectangle's size is used for
    // both): both rectangles empty: the source frame to the same place; only dr empty: sr to sr; else sr (or the
    // source frame when empty) to dr.
    static void CopyBits(zPort* source, zPort* destination, const zRect& sr, const zRect& dr);

protected:
    void SetFrameSize(int32_t width, int32_t height)
    {
        mSize.Set(width, height);
        mFrame.Set(0, 0, width, height);
    }

    zNativeCanvas* mCanvas = nullptr;
    zCommandCode mIdentifier;
    zList mElements;
    zColor mBackColor;
    zColor mForeColor;
    zPort* mParent = nullptr;
    zPort* mOwner = nullptr;
    zRect mFrame;
    zPoint mSize;
};

// An 8-bit offscreen port: its canvas is an offscreen bitmap whose colour table follows the port's palette.
class zOffScreenPort : public zPort {
public:
    // depth is only stored (the canvas is always 8-bit). The palette is the parent's or gDefaultPalette.
    zOffScreenPort(zPort* parent, int32_t width, int32_t height, int32_t depth = 8);
    ~zOffScreenPort() override;

    // Creates and opens the offscreen canvas, then realises the port.
    void Open() override;
    // With a canvas: stores it. With null: creates the offscreen canvas, stores it and opens it (the bitmap is
    // built and filled with the fore colour). "exNilPtr" when it cannot be made.
    void SetCanvas(zNativeCanvas* canvas) override;
    bool Focus() override;
    bool Unfocus() override;
    void FillRect(const zRect& r) override;
    // Nothing when the size is the same; else new size and frame and a new bitmap filled with the fore colour.
    void SetSize(int32_t width, int32_t height) override;
    bool IsOffScreen() const override { return true; }
    // The parent's palette, asked at each use (so a window that replaced its palette is followed), or the
    // palette taken at construction (gDefaultPalette) without a parent.
    zPalette* GetPalette() override;
    virtual void SetColor(const zColor& color) { mSpareColor = color; }
    virtual void GetColor(zColor& color) const { color = mSpareColor; }

    zNativeOffScreenCanvas* GetOffScreenCanvas() const { return mOffScreenCanvas; }
    int32_t GetDepth() const { return mDepth; }

private:
    int32_t mDepth;
    zPalette* mPalette;
    zColor mSpareColor;
    zNativeOffScreenCanvas* mOffScreenCanvas = nullptr;
};

// The port that has the focus; null when nothing is focused.
extern zPort* gCurrentPort;
// The ports that were current before each focus still open, the most recent last.
extern zList gPortStack;

// Focus and Unfocus of a port around a block, also when the block throws.
class zPortFocus {
public:
    explicit zPortFocus(zPort* port) : mPort(port) { mPort->Focus(); }
    ~zPortFocus() { mPort->Unfocus(); }
    zPortFocus(const zPortFocus&) = delete;
    zPortFocus& operator=(const zPortFocus&) = delete;

private:
    zPort* mPort;
};
