#pragma once
// What a drawing context draws into when it is not a memory context: the window system implements this for its
// windows (each window's area of its top-level window's backing store).
#include "platform/gdi/GdiTypes.h"

class GdiBitmap;
class GdiColorTable;

class GdiTarget {
public:
    virtual ~GdiTarget() = default;

    // The 8-bit store drawn into, or null (then nothing is drawn). For windows it holds system palette indices.
    virtual GdiBitmap* Store() = 0;
    // Where the target's point (0, 0) lies in the store.
    virtual GdiPoint Origin() const = 0;
    // The part of the store the target may change, in store coordinates (e.g. a window's client area cut by its
    // parents). Drawing is clipped to it and to the store.
    virtual GdiRect Visible() const = 0;
    // True when stored indices are system palette indices and colours are matched through the selected palette
    // (a palette device); false when the store's own colour table gives the colours (memory bitmaps).
    virtual bool IsPaletteDevice() const { return true; }
    // Called after every drawing call with the store rectangle it may have changed (presenters mark it dirty).
    virtual void Changed(const GdiRect& storeArea) {}
    // On a palette device: the colours the stored indices show as when the target keeps a palette of its own (a
    // window that realised one); null when they show through the system palette.
    virtual const GdiColorTable* OwnColors() const { return nullptr; }
    // On a palette device: a palette was realised in the foreground through a context on the target; the system
    // palette now holds the colours the target's later drawing is matched against.
    virtual void PaletteRealized() {}
};
