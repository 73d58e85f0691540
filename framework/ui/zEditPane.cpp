/*
 * Wraps a native edit control and steers it with window messages. The pane keeps its own copy of
 * the font, filter and mask, so these can be set before the control exists; CreateControl sends
 * them once the peer is made. Methods that need the control ask Control() first and skip the
 * native part when it answers 0.
 */
#include "framework/ui/zEditPane.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsEdit.h"

namespace {

constexpr uint32_t kSingleLineStyle = 0x50001000;   // child, visible, Enter wanted
constexpr uint32_t kMultiLineStyle = 0x50001004;    // the same, multi-line
constexpr int32_t kTextBufferSize = 255;            // the text read back: 254 characters and the terminator
constexpr int32_t kCaretClickX = 400;

}  // namespace

zEditPane::zEditPane(zPane* parent, const zRect& frame) : zPane(parent, frame)
{
    SetWantsKeys(zTriState(1));
}

zEditPane::~zEditPane()
{
    // The watch is a plain global pointer, so it must not go on pointing at a destroyed pane.
    if (gFocusedEditPane == this) gFocusedEditPane = nullptr;
}

WsHandle zEditPane::Control() const
{
    return mPeer != nullptr ? mPeer->Handle() : 0;
}

void zEditPane::CreateControl(bool singleLine, uint16_t limit)
{
    // Class name and style are set before zPane::Open because the peer made there takes them.
    gNextPaneClassName.AssignText(kWsEditClass);
    SetPlatformStyle(singleLine ? kSingleLineStyle : kMultiLineStyle);
    zPane::Open();
    const WsHandle control = Control();
    // Without a control the line mode, the limit and the Enter watch keep their former values.
    if (control == 0) return;
    WsSendMessage(control, WsEditMsg::SetFont, reinterpret_cast<uintptr_t>(mFont.GetNativeFont()), 1);
    mSingleLine = singleLine ? 1 : 0;
    mEnterPressed = 0;
    gFocusedEditPane = singleLine ? this : nullptr;
    mLimit = limit;
    if (limit != 0) WsSendMessage(control, WsEditMsg::LimitText, limit, 0);
    if (mFilter != nullptr) WsSendMessage(control, WsEditMsg::SetCharFilter, reinterpret_cast<uintptr_t>(mFilter), 0);
    if (mMasked != 0) WsSendMessage(control, WsEditMsg::SetMaskChar, kWsEditMaskChar, 0);
}

void zEditPane::SetMasked(bool masked)
{
    mMasked = masked ? 1 : 0;
    const WsHandle control = Control();
    if (control != 0) WsSendMessage(control, WsEditMsg::SetMaskChar, masked ? kWsEditMaskChar : 0, 0);
}

void zEditPane::SetLimit(CharacterFilter filter)
{
    mFilter = filter;
    const WsHandle control = Control();
    if (control != 0) WsSendMessage(control, WsEditMsg::SetCharFilter, reinterpret_cast<uintptr_t>(filter), 0);
}

// The reference is to mText, so a later Text or SetText call changes what the caller sees. Before
// the control exists the stored text is answered as it is.
const zString& zEditPane::Text()
{
    const WsHandle control = Control();
    if (control != 0) {
        // Zeroed, so the text reads as empty if the control writes nothing into it.
        char buffer[kTextBufferSize] = {};
        WsSendMessage(control, WsMsg::GetText, kTextBufferSize, reinterpret_cast<intptr_t>(buffer));
        mText.AssignText(buffer);
    }
    return mText;
}

void zEditPane::SetText(const zString& text)
{
    mText = text;
    const WsHandle control = Control();
    if (control == 0) return;
    WsSendMessage(control, WsMsg::SetText, 0, reinterpret_cast<intptr_t>(mText.GetText()));
    WsInvalidateRect(control, nullptr, true);
    Redraw(kEmptyRect);
}

void zEditPane::SetFont(const zFont& font)
{
    mFont.Assign(font);
    const WsHandle control = Control();
    if (control != 0) WsSendMessage(control, WsEditMsg::SetFont, reinterpret_cast<uintptr_t>(mFont.GetNativeFont()), 1);
}

void zEditPane::Open()
{
    CreateControl(false, 0);
}

void zEditPane::Activate()
{
    const WsHandle control = Control();
    if (control == 0) return;
    // These three are posted, not sent, so they take effect after this method has returned. Their
    // order matters: the control becomes writable before the click reaches it.
    WsPostMessage(control, WsEditMsg::SetReadOnly, 0, 0);
    WsPostMessage(control, WsMsg::LButtonDown, WsMk::LButton, WsMakePointParam(kCaretClickX, 0));
    WsPostMessage(control, WsMsg::LButtonUp, 0, WsMakePointParam(kCaretClickX, 0));
}

void zEditPane::Deactivate()
{
    const WsHandle control = Control();
    if (control == 0) return;
    WsPostMessage(control, WsEditMsg::SetReadOnly, 1, 0);
    // The keys go to the window again, which may choose its buttons with them.
    if (WsGetFocus() == control) {
        // Reached only when this control holds the focus, so deactivating one pane does not take
        // the keys from another that already has them.
        zWindow* top = TopWindow();
        if (top != nullptr && top->NativePeer() != nullptr) WsSetFocus(top->NativePeer()->Handle());
    }
}

void zEditPane::Draw(const zRect&)
{
    const WsHandle control = Control();
    if (control == 0) return;
    WsSendMessage(control, WsEditMsg::SetSel, 255, 255);
    // Invalidated before the paint message is sent, so that the whole control is marked for
    // drawing when it arrives.
    WsInvalidateRect(control, nullptr, true);
    WsSendMessage(control, WsMsg::Paint, 0, 0);
}

bool zEditPane::Paint(const zRect& rect)
{
    if (mPeer == nullptr) return false;
    zPortFocus focus(this);
    zPane::Paint(rect);
    // Comes after the pane's own painting, so the control is drawn again on top of it.
    InvalidateRect(kEmptyRect);
    return false;
}

void zEditPane::Redraw(const zRect& rect)
{
    // Without a peer there is no native window to invalidate, and the base class handles the call
    // alone.
    if (mPeer == nullptr) {
        zPane::Redraw(rect);
        return;
    }
    zPortFocus focus(this);
    zPane::Redraw(rect);
    InvalidateRect(kEmptyRect);
}

void zEditPane::SetFrameRect(const zRect& rect, bool)
{
    // The base class is told not to redraw, whatever the caller asked for; the native move below
    // repaints the control through its last argument.
    zPane::SetFrameRect(rect, false);
    const WsHandle control = Control();
    if (control != 0)
        WsMoveWindow(control, rect.mLeft, rect.mTop, int32_t(rect.Width()), int32_t(rect.Height()), true);
}
