// The clipboard: the desktop's when the backend has one, else a text of the window system's own.
#include "platform/ws/WsState.h"

#include "platform/gdi/GdiCodePage.h"

namespace {
// CR LF and lone CR become LF for the desktop.
std::string DesktopLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

void WsSetClipboardText(const std::string& text) {
    WsState& s = WsGlobal();
    s.clipboard = text;
    if (s.backend) s.backend->SetClipboardText(GdiCodePageToUtf8(DesktopLineBreaks(text)));
}

std::string WsGetClipboardText(size_t* refused) {
    WsState& s = WsGlobal();
    if (refused) *refused = 0;
    std::string utf8;
    if (s.backend && s.backend->GetClipboardText(utf8)) return GdiCodePageFromUtf8(utf8, refused);
    return s.clipboard;
}
