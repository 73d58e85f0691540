#pragma once
// Inside the window system: the records behind handles and the process-wide state. Only platform/ws includes this.
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiTarget.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsColorRows.h"
#include "platform/ws/WsMenu.h"
#include "platform/ws/WsRegion.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct WsClassRec {
    std::string name;
    WsProc procedure = nullptr;
    uint32_t style = 0;
    WsCursor cursor = WsStandardCursor::Arrow;
};

struct WsWindowRec {
    WsHandle handle = 0;
    bool alive = true;
    std::shared_ptr<WsClassRec> cls;
    std::string text;
    uint32_t style = 0;
    bool topmost = false;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool disabled = false;
    bool ncActive = false;
    GdiRect rect{};          // outer: parent client coordinates (children) or screen (top-level)
    GdiRect restoreRect{};   // before maximising
    GdiRect insets{};        // decoration widths: left, top, right, bottom
    WsWindowRec* parent = nullptr;
    std::vector<WsWindowRec*> children;   // bottom first
    intptr_t userData = 0;
    WsRegion update;                      // client coordinates
    bool erase = false;
    std::unique_ptr<GdiBitmap> store;     // the whole window, indices into its colours (WsWindowColors)
    // The part of the client area the store was cleared in when it was made or grew, not drawn into since (store
    // coordinates). It is never shown: the screen shows what lies beneath until the window draws there or is
    // painted, and validating it leaves it to be painted.
    WsRegion cleared;
    std::shared_ptr<const GdiColorTable> colors;   // its own realised palette; null: its top-level's or the system's
    std::shared_ptr<const WsColorRows> colorRows;  // the same colours made ready for composing, with them
    int procDepth = 0;                    // procedure calls running on this window
    WsMenu menu = 0;                      // the bar of a top-level window
    int menuStrip = 0;                    // height of the bar's strip, part of insets.top
    int menuHot = -1;                     // the bar's highlighted title while menus are tracked

    int Width() const { return int(rect.Width()); }
    int Height() const { return int(rect.Height()); }
    int ClientWidth() const { return std::max(0, Width() - insets.left - insets.right); }
    int ClientHeight() const { return std::max(0, Height() - insets.top - insets.bottom); }
    // Client area in the window's own store coordinates.
    GdiRect ClientInStore() const {
        return {insets.left, insets.top, insets.left + ClientWidth(), insets.top + ClientHeight()};
    }
};

struct WsTimerRec {
    WsHandle window = 0;
    uintptr_t id = 0;
    uint32_t interval = 0;
    uint32_t due = 0;
    uint32_t last = 0;   // when it last ticked (or was set): its ticks lie whole intervals after that
    bool held = false;   // no ticks until its owner asks again
};

struct WsRawInput {
    enum class Kind { Move, Button, Key, AppActive, Close, Minimize, Text } kind = Kind::Move;
    int x = 0, y = 0;
    int button = 0;
    bool down = false;
    uint8_t key = 0;     // a key code; for Text the character (a code page byte)
    uint32_t time = 0;
};

// Interactive move, size and caption-box presses, driven by the input that arrives while the button is held.
struct WsTracking {
    enum class Mode { None, Move, Size, Box } mode = Mode::None;
    WsHandle window = 0;
    int hit = 0;
    GdiPoint start{};
    GdiRect startRect{};
    WsMinMaxInfo limits{};
};

// A drawing target over one window's store.
class WsWindowTarget : public GdiTarget {
public:
    WsWindowTarget(WsHandle window, bool wholeWindow) : mWindow(window), mWhole(wholeWindow) {}
    GdiBitmap* Store() override;
    GdiPoint Origin() const override;
    GdiRect Visible() const override;
    void Changed(const GdiRect& storeArea) override;
    const GdiColorTable* OwnColors() const override;
    void PaletteRealized() override;
    WsHandle Window() const { return mWindow; }

private:
    WsHandle mWindow;
    bool mWhole;
};

struct WsDC {
    explicit WsDC(WsHandle window, bool whole) : target(window, whole), context(target) {}
    WsWindowTarget target;
    GdiContext context;
};

struct WsEditControl;   // the state of one edit control (WsEdit.cpp)

struct WsState {
    std::unique_ptr<WsBackend> backend;
    std::map<std::string, std::shared_ptr<WsClassRec>> classes;   // key: name folded to lower case
    std::unordered_map<WsHandle, std::unique_ptr<WsWindowRec>> windows;
    std::vector<std::unique_ptr<WsWindowRec>> graveyard;           // destroyed, a procedure still running
    WsHandle nextHandle = 0x100;
    std::vector<WsWindowRec*> tops;        // top-level windows, bottom first; topmost band last
    std::vector<WsHandle> recentActive;    // activation order, most recent last
    std::deque<WsMessage> posted;
    bool quitPending = false;
    int quitCode = 0;
    bool endSignalQuitPosted = false;   // the quit that an end signal (SysEndSignals) asks for is posted once
    std::deque<WsRawInput> input;
    std::vector<WsTimerRec> timers;
    std::vector<WsHandle> pendingClose;
    std::vector<std::unique_ptr<WsDC>> dcs;
    WsHandle active = 0, focus = 0, capture = 0;
    bool appActive = true;
    GdiPoint cursorPos{};
    WsHandle pointerWindow = 0;            // the window whose client area the pointer was last routed to
    uint8_t asyncKeys[256]{};   // bit 7 down
    uint8_t syncKeys[256]{};    // bit 7 down, bit 0 toggle
    WsCursor cursor = WsStandardCursor::Arrow;
    std::map<WsCursor, WsCursorImage> cursorImages;
    WsCursor nextCursor = 100;
    std::unique_ptr<GdiBitmap> screen;
    std::vector<uint32_t> screenColors;    // the screen as it shows (0x00RRGGBB), composed with the screen
    uint32_t composedPaletteGeneration = 0;   // the system palette the screen was composed with
    std::unique_ptr<WsColorRows> systemColorRows;   // the system palette made ready for composing
    uint32_t systemColorRowsGeneration = 0;         // and the generation it was made from
    // A key the menus took while they tracked the keyboard: the text the desktop types for that key press is not
    // typed into the window that has the focus afterwards (a dialog the chosen item opened). 0: none.
    uint8_t menuTookKey = 0;
    WsHandle lastMinimized = 0;            // the top-level window minimised last (restores go back to it)
    WsRegion composeDirty;                 // screen areas to compose again
    WsRegion presentDirty;                 // screen areas changed since the last present
    uint32_t lastPresent = 0;
    WsTextPainter textPainter;
    WsTracking tracking;
    int loopDepth = 0;
    uint32_t inputSerial = 0;              // counts key and button events as they are taken
    std::vector<WsHandle> modalBoxes;      // message boxes up, innermost last
    // Double-click detection.
    WsHandle lastClickWindow = 0;
    int lastClickButton = -1;
    uint32_t lastClickTime = 0;
    GdiPoint lastClickPos{};
    // Edit controls by window, and the clipboard kept when the backend has none (code page bytes).
    std::unordered_map<WsHandle, std::shared_ptr<WsEditControl>> edits;
    std::string clipboard;
};

WsState& WsGlobal();
// The record of a live window, or null.
WsWindowRec* WsRecord(WsHandle window);
WsWindowRec* WsTopOf(WsWindowRec* w);
// Outer rectangle and client rectangle in screen coordinates.
GdiRect WsScreenRect(const WsWindowRec* w);
GdiRect WsScreenClient(const WsWindowRec* w);
// True when the window and its ancestors are visible and no ancestor is minimised.
bool WsShownOnScreen(const WsWindowRec* w);
void WsMarkScreenDirty(const GdiRect& screenArea);
void WsMarkWindowDirty(const WsWindowRec* w);
// The window frame (WsFrame.cpp). Draws the chrome of a top-level window into its store.
void WsDrawChrome(WsWindowRec* w);
GdiRect WsInsetsForStyle(uint32_t style, bool topLevel);
// Fills or outlines a rectangle of a store with one index (clipped to the store).
void WsFillStore(GdiBitmap& b, GdiRect r, uint8_t index);
void WsFrameStore(GdiBitmap& b, const GdiRect& r, uint8_t index);
// Internal parts of the queue and input.
bool WsProcessInput(const WsRawInput& ev, WsMessage& out);
void WsActivate(WsHandle window, uint32_t how);
void WsActivateSuccessor(WsHandle leaving);
void WsTrackBegin(WsHandle window, int hit, GdiPoint screenPoint);
void WsRegisterBuiltInClasses();
void WsRegisterEditClass();
// An edit control's text was set from outside its procedure (WsSetText): it takes it over.
void WsEditTextSet(WsHandle window);
// Whether the window is an edit control that masks its text (what it is typed stays out of the trace).
bool WsEditIsMasked(WsHandle window);
void WsBringToTop(WsWindowRec* w);
void WsDestroyPendingCloses();
void WsFreeGraveyard();
void WsPresentIfDue(bool force);
int WsDefaultHitTest(WsWindowRec* w, GdiPoint screenPoint);
void WsDefaultTextPainter(GdiContext& dc, const GdiRect& rect, const std::string& text, GdiColor color,
                          bool centred);
// The size of text as the default painter lays it out from the top of a rectangle `width` wide and taller than one
// line: its widest line (wider than width where a word alone is) by the height of all its lines. {0, 0} when no
// font is installed.
GdiPoint WsDefaultTextSize(const std::string& text, int width);
