/*
 * Keeps track of which port is being drawn into and brackets that drawing. Focus pushes the
 * current port on gPortStack, takes its place, starts the canvas and then the attached elements;
 * Unfocus pops the stack, ends the elements, then the canvas, and hands the focus back. The two
 * must be paired and nested, since each pop is taken to belong to the latest push. The offscreen
 * port reuses this and adds a canvas it creates itself.
 */
#include "framework/graphics/zPort.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zGraphic.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPalette.h"

zPort* gCurrentPort = nullptr;
zList gPortStack(20);

zPort::zPort(zPort* parent, int32_t width, int32_t height) : mParent(parent)
{
    ResolveOwner();
    // Only (0, 0) falls back to the parent: (7, 0) stays 7 by 0 and (0, 7) stays 0 by 7.
    if (width != 0) {
        SetFrameSize(width, height);
    } else if (height != 0) {
        SetFrameSize(0, height);
    } else if (parent != nullptr) {
        const zRect placed = parent->GetFrameInParent();
        SetFrameSize(int32_t(placed.Width()), int32_t(placed.Height()));
    }
    if (parent != nullptr) {
        // Inside a constructor these virtual calls run zPort's own versions, and with mCanvas
        // still null they just store the colour.
        SetBackColor(parent->GetBackColor());
        SetForeColor(parent->GetForeColor());
    } else {
        mBackColor = kBlack;
        mForeColor = kWhite;
    }
}

zPort::~zPort()
{
    // A port that dies while focused must not stay reachable.
    if (gCurrentPort == this) gCurrentPort = nullptr;
    zListIterator stack(&gPortStack);
    for (zListNode* node = stack.NextNode(); node != nullptr; node = stack.NextNode()) {
        // The entry is cleared, not unlinked: the focus that pushed it still has its pop to come,
        // and removing the node would make that pop take another port's entry.
        if (node->GetData() == this) node->SetData(nullptr);
    }
    zGraphic* graphic = nullptr;
    while (mElements.First(graphic) != nullptr) {
        graphic->Detach();
        // Detach may or may not have unlinked the element. It has to be off the list before the
        // delete, or First would return a dead element on the next pass.
        if (graphic->GetLink()->IsLinked()) mElements.Unlink(graphic->GetLink());
        delete graphic;
    }
}

void zPort::SetCanvas(zNativeCanvas* canvas)
{
    mCanvas = canvas;
    SetNativePeer(canvas);
}

bool zPort::IsCurrent() const
{
    return gCurrentPort == this;
}

void zPort::ResolveOwner()
{
    if (mParent == nullptr) {
        mOwner = nullptr;
    } else if (mParent->IsWindow()) {
        mOwner = mParent;
    } else {
        // Reads the owner the parent has already stored, so a parent must be resolved before its
        // children. A pane within a pane within a window ends up with the window.
        mOwner = mParent->mOwner;
    }
}

bool zPort::Focus()
{
    if (mCanvas == nullptr) ThrowException(exNilPtr);
    zPort* previous = gCurrentPort;
    // Pushed even when null, so that every successful Focus leaves exactly one entry for Unfocus
    // to pop.
    gPortStack.Append(previous);
    gCurrentPort = this;
    try {
        mCanvas->BeginDrawing(previous);
    } catch (...) {
        // Undoes the push and restores the current port, so a failed Focus needs no Unfocus. The
        // elements have not begun yet and need no ending.
        zPort* popped = nullptr;
        if (zListNode* node = gPortStack.UnlinkLast()) {
            popped = static_cast<zPort*>(node->GetData());
            gPortStack.ReleaseNode(node);
        }
        gCurrentPort = popped;
        throw;
    }
    zListIterator it(&mElements);
    zGraphic* graphic = nullptr;
    while (it.Next(graphic) != nullptr) graphic->Begin();
    return true;
}

bool zPort::Unfocus()
{
    zPort* previous = nullptr;
    if (zListNode* node = gPortStack.UnlinkLast()) {
        previous = static_cast<zPort*>(node->GetData());
        gPortStack.ReleaseNode(node);
    }
    // Elements end while this port is still gCurrentPort and before its canvas stops drawing, so
    // they can still draw here.
    zListIterator it(&mElements);
    zGraphic* graphic = nullptr;
    while (it.Next(graphic) != nullptr) graphic->End();
    if (mCanvas != nullptr) {
        try {
            mCanvas->EndDrawing(previous);
        } catch (...) {
            // The stack entry is already gone, so the focus must move back even when the canvas
            // fails to end.
            gCurrentPort = previous;
            throw;
        }
    }
    gCurrentPort = previous;
    return true;
}

void zPort::UnfocusDestroyed()
{
    // Static because the port no longer exists: its elements and canvas are not touched, only the
    // stack and the port beneath it.
    zPort* previous = nullptr;
    if (zListNode* node = gPortStack.UnlinkLast()) {
        previous = static_cast<zPort*>(node->GetData());
        gPortStack.ReleaseNode(node);
    }
    gCurrentPort = previous;
    zNativeCanvas::ResumeDrawing(previous);
}

void zPort::SetForeColor(const zColor& color)
{
    mForeColor = color;
    if (mCanvas != nullptr && IsCurrent()) mCanvas->SetFillColor(color);
}

void zPort::SetBackColor(const zColor& color)
{
    mBackColor = color;
    if (mCanvas != nullptr && IsCurrent()) mCanvas->SetBackColor(color);
}

void zPort::FillRect(const zRect& r)
{
    // Outside the try because a Focus that throws has already undone itself; an Unfocus then would
    // pop someone else's entry.
    Focus();
    const zRect area = r == kEmptyRect ? mFrame : r;
    try {
        mCanvas->Fill(area);
    } catch (...) {
        Unfocus();
        throw;
    }
    Unfocus();
}

void zPort::AttachGraphic(zGraphic* graphic)
{
    if (graphic != nullptr) mElements.LinkAtTail(graphic->GetLink());
}

void zPort::DetachGraphic(zGraphic* graphic)
{
    if (graphic != nullptr && graphic->GetLink()->IsLinked()) mElements.Unlink(graphic->GetLink());
}

void zPort::CopyBits(zPort* source, zPort* destination, const zRect& sr, const zRect& dr)
{
    if (source == nullptr || destination == nullptr) ThrowException(exNilPtr);
    zRect from;
    zRect to;
    if (sr == kEmptyRect && dr == kEmptyRect) {
        from = source->GetFrame();
        to = from;
    } else if (dr == kEmptyRect) {
        from = sr;
        to = sr;
    } else {
        // An empty sr with dr (5, 5, 15, 15) takes the source's frame as the origin and dr as the
        // target.
        from = sr == kEmptyRect ? source->GetFrame() : sr;
        to = dr;
    }
    zNativeCanvas::CopyBits(source, destination, from, to);
}

// ---------------------------------------------------------------------------------------------------
zOffScreenPort::zOffScreenPort(zPort* parent, int32_t width, int32_t height, int32_t depth)
    : zPort(parent, width, height), mDepth(depth), mPalette(parent != nullptr ? parent->GetPalette() : &gDefaultPalette)
{
}

zOffScreenPort::~zOffScreenPort() = default;

void zOffScreenPort::Open()
{
    SetCanvas(nullptr);
    Realize();
}

void zOffScreenPort::SetCanvas(zNativeCanvas* canvas)
{
    if (canvas != nullptr) {
        zPort::SetCanvas(canvas);
        // Null when the canvas is of another kind, so GetOffScreenCanvas can be null while
        // GetCanvas is not.
        mOffScreenCanvas = dynamic_cast<zNativeOffScreenCanvas*>(canvas);
        return;
    }
    auto* created = new (std::nothrow) zNativeOffScreenCanvas(this);
    if (created == nullptr) ThrowException(exNilPtr);
    // Stored before Open, so the port already holds the canvas if opening throws.
    zPort::SetCanvas(created);
    mOffScreenCanvas = created;
    created->Open();
}

bool zOffScreenPort::Focus()
{
    return zPort::Focus();
}

bool zOffScreenPort::Unfocus()
{
    return zPort::Unfocus();
}

void zOffScreenPort::FillRect(const zRect& r)
{
    zPort::FillRect(r);
}

void zOffScreenPort::SetSize(int32_t width, int32_t height)
{
    if (width == mSize.mX && height == mSize.mY) return;
    // Comes before Resize, which is given no size of its own. Without a canvas only the stored
    // size changes.
    SetFrameSize(width, height);
    if (mCanvas != nullptr) mCanvas->Resize();
}

zPalette* zOffScreenPort::GetPalette()
{
    return mParent != nullptr ? mParent->GetPalette() : mPalette;
}
