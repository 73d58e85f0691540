#include "platform/backend/SdlBackend.h"

#include <cstring>

#include "platform/gdi/GdiSystemPalette.h"
#include "platform/sys/Clock.h"
#include "platform/backend/SdlDisplayLoss.h"
#include "platform/ws/WsApi.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

uint8_t SdlScancodeToKey(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return uint8_t('A' + scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return uint8_t('1' + scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return uint8_t(WsKey::F1 + scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return uint8_t(WsKey::Numpad0 + 1 + scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return WsKey::Return;
    case SDL_SCANCODE_ESCAPE: return WsKey::Escape;
    case SDL_SCANCODE_BACKSPACE: return WsKey::Back;
    case SDL_SCANCODE_TAB: return WsKey::Tab;
    case SDL_SCANCODE_SPACE: return WsKey::Space;
    case SDL_SCANCODE_MINUS: return WsKey::Minus;
    case SDL_SCANCODE_EQUALS: return WsKey::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return WsKey::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return WsKey::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return WsKey::Backslash;
    case SDL_SCANCODE_SEMICOLON: return WsKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return WsKey::Quote;
    case SDL_SCANCODE_GRAVE: return WsKey::Grave;
    case SDL_SCANCODE_COMMA: return WsKey::Comma;
    case SDL_SCANCODE_PERIOD: return WsKey::Period;
    case SDL_SCANCODE_SLASH: return WsKey::Slash;
    case SDL_SCANCODE_CAPSLOCK: return WsKey::CapsLock;
    case SDL_SCANCODE_PAUSE: return WsKey::Pause;
    case SDL_SCANCODE_INSERT: return WsKey::Insert;
    case SDL_SCANCODE_HOME: return WsKey::Home;
    case SDL_SCANCODE_PAGEUP: return WsKey::PageUp;
    case SDL_SCANCODE_DELETE: return WsKey::Delete;
    case SDL_SCANCODE_END: return WsKey::End;
    case SDL_SCANCODE_PAGEDOWN: return WsKey::PageDown;
    case SDL_SCANCODE_RIGHT: return WsKey::Right;
    case SDL_SCANCODE_LEFT: return WsKey::Left;
    case SDL_SCANCODE_DOWN: return WsKey::Down;
    case SDL_SCANCODE_UP: return WsKey::Up;
    case SDL_SCANCODE_KP_DIVIDE: return WsKey::Divide;
    case SDL_SCANCODE_KP_MULTIPLY: return WsKey::Multiply;
    case SDL_SCANCODE_KP_MINUS: return WsKey::Subtract;
    case SDL_SCANCODE_KP_PLUS: return WsKey::Add;
    case SDL_SCANCODE_KP_0: return WsKey::Numpad0;
    case SDL_SCANCODE_KP_PERIOD: return WsKey::Decimal;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return WsKey::Control;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return WsKey::Shift;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return WsKey::Alt;
    default: return 0;
    }
}

namespace {

// True when the environment names a video driver for SDL to use.
bool videoDriverAsked() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != 0;
}

// Whether a Wayland connection can be named at all: a socket handed over, a display given by its absolute path, or
// a runtime folder in which to look for one. Without any of them libwayland writes a complaint of its own to
// standard error when SDL's Wayland driver asks it for a connection.
bool waylandReachable() {
    const char* socket = SDL_getenv("WAYLAND_SOCKET");
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return (socket != nullptr && *socket != 0) || (display != nullptr && display[0] == '/') ||
           (runtime != nullptr && runtime[0] == '/');
}

// SDL tries its video drivers in its own order; where no Wayland display can be reached, the Wayland driver is
// left out of the try (the others keep their order), so that a start with no display says only what the program
// says. True when the try was narrowed (the hint to be dropped again after the start).
bool leaveOutUnreachableWayland() {
    if (videoDriverAsked() || waylandReachable()) return false;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || std::strcmp(name, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    return SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE) == SDL_TRUE;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(int screenWidth, int screenHeight, const Options& options,
                                               std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlBackend> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // The program catches the signals that end it itself (SysEndSignals): SDL must not turn them into a close
    // request, which would ask the player whether to save instead of ending.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool narrowed = leaveOutUnreachableWayland();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (narrowed) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) return fail("SDL video");
    // With no display to open SDL falls back on its invisible drivers, and the game would run with nothing on the
    // screen: only a driver asked for by name (SDL_VIDEODRIVER, as the tests do) may be one of those.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && !videoDriverAsked() &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = "no display answered (DISPLAY or WAYLAND_DISPLAY names none that can be opened)";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->mWidth = screenWidth;
    b->mHeight = screenHeight;
    int scale = options.scale;
    if (scale <= 0) {
        SDL_Rect usable{};
        scale = 1;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            scale = std::max(1, std::min(usable.w / screenWidth, (usable.h - 32) / screenHeight));
    }
    b->mScale = scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    b->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  screenWidth * scale, screenHeight * scale, flags);
    if (!b->mWindow) return fail("SDL window");
    // The screen is one 8-bit picture converted on the CPU in any case, so it is shown through SDL's software
    // renderer into the window's own framebuffer (shared memory with the X server), and the framebuffer is not
    // itself put on a GPU texture: a GPU stack (under an X server without a GPU, a software rasteriser and its
    // compiler) would cost several times the program's own memory. SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->mRenderer = SDL_CreateRenderer(b->mWindow, -1, 0);
    if (!b->mRenderer) return fail("SDL renderer");
    SDL_RenderSetLogicalSize(b->mRenderer, screenWidth, screenHeight);
    b->UpdateScaling();
    // Opaque pixels in the window framebuffer's usual format, so that showing the texture is a plain copy.
    b->mTexture = SDL_CreateTexture(b->mRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    screenWidth, screenHeight);
    if (!b->mTexture) return fail("SDL texture");
    SDL_SetTextureBlendMode(b->mTexture, SDL_BLENDMODE_NONE);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_StartTextInput();
    WatchDisplayConnection(b->mWindow);
    if (DisplayConnectionDescriptor() >= 0) b->mWakeDescriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return b;
}

SdlBackend::~SdlBackend() {
    if (mWakeDescriptor >= 0) close(mWakeDescriptor);
    // Without a display, SDL's video objects are left to the end of the process: releasing them talks to it.
    if (SdlDisplayLost()) return;
    SDL_StopTextInput();
    for (auto& [id, c] : mCursors) SDL_FreeCursor(c);
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();   // releases SDL's own global state too
}

void SdlBackend::UpdateScaling() {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    // Integer factors only while the window can hold the screen at least once.
    SDL_RenderSetIntegerScale(mRenderer, (w >= mWidth && h >= mHeight) ? SDL_TRUE : SDL_FALSE);
}

uint32_t SdlBackend::Now() { return SysClock::Now(); }

void SdlBackend::OffEdges(int& x, int& y) const {
    x = std::clamp(x, 1, std::max(1, mWidth - 2));
    y = std::clamp(y, 1, std::max(1, mHeight - 2));
}

void SdlBackend::HoldPointerOffEdges() {
    SDL_GetGlobalMouseState(&mHeldX, &mHeldY);
    mPointerHeld = true;
    int x = mLastX, y = mLastY;
    OffEdges(x, y);
    if (x != mLastX || y != mLastY) {
        mLastX = x;
        mLastY = y;
        WsInputMouseMove(x, y);
    }
}

int SdlBackend::EdgeBand(int v, int size) {
    // Off the screen (in the margins of a window larger than the screen shows): not on an edge either.
    if (v < 0) return std::min(1, size - 1);
    if (v >= size) return std::max(0, size - 2);
    if (v <= 2) return 0;
    if (v >= size - 3) return size - 1;
    return v;
}

void SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        WsInputCloseRequest();
        break;
    case SDL_USEREVENT:
        // Wake: a message for nobody ends the message wait, so the loop looks at what the waker asked for.
        WsPostMessage(0, WsMsg::Null, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: WsInputAppActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: WsInputAppActive(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!mMinimized) WsInputMinimized(true);
            mMinimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (mMinimized) WsInputMinimized(false);
            mMinimized = false;
            WsInvalidateScreen();
            HoldPointerOffEdges();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScaling();
            WsInvalidateScreen();
            HoldPointerOffEdges();
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            HoldPointerOffEdges();
            break;
        case SDL_WINDOWEVENT_EXPOSED: WsInvalidateScreen(); break;
        case SDL_WINDOWEVENT_LEAVE: {
            // The pointer is no longer on the screen: it does not rest on an edge of it, so the map does not
            // scroll while the person is away (at the window manager's title bar and boxes, say). It stays where
            // it was last seen, taken off the screen's edge.
            int x = mLastX, y = mLastY;
            OffEdges(x, y);
            if (x != mLastX || y != mLastY) WsInputMouseMove(x, y);
            mLastX = x;
            mLastY = y;
            break;
        }
        default: break;
        }
        break;
    case SDL_MOUSEMOTION:
        // Inside a window on a desktop the pointer that reaches the screen's outermost pixels rests on its edge
        // (a pointer moved quickly seldom stops on the last pixel before it leaves the window); one in the margins
        // round the screen (a maximised window) rests on none.
        mLastX = EdgeBand(e.motion.x, mWidth);
        mLastY = EdgeBand(e.motion.y, mHeight);
        if (mPointerHeld) {
            // The window moved or changed size under a pointer the person has not moved since: it may now lie on
            // an edge of the screen, but the person did not put it there.
            int gx = 0, gy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            if (gx != mHeldX || gy != mHeldY) mPointerHeld = false;
            else OffEdges(mLastX, mLastY);
        }
        WsInputMouseMove(mLastX, mLastY);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_KEYDOWN:
        // Input while the game believes itself minimised: the desktop never iconified the window (no window
        // manager) or showed it again unannounced. The person sees the window, so the game comes back; the
        // press itself only brings it back.
        if (mMinimized) {
            mMinimized = false;
            WsInputMinimized(false);
            WsInvalidateScreen();
            break;
        }
        if (e.type == SDL_KEYDOWN) {
            const uint8_t key = SdlScancodeToKey(e.key.keysym.scancode);
            if (key) WsInputKey(key, true);
            break;
        }
        [[fallthrough]];
    case SDL_MOUSEBUTTONUP: {
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) break;
        mLastX = EdgeBand(e.button.x, mWidth);
        mLastY = EdgeBand(e.button.y, mHeight);
        WsInputMouseMove(mLastX, mLastY);
        WsInputMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_KEYUP: {
        const uint8_t key = SdlScancodeToKey(e.key.keysym.scancode);
        if (key) WsInputKey(key, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT:
        WsInputText(e.text.text);
        break;
    default:
        break;
    }
}

// The events already queued, without reading the display connection again for each one.
bool SdlBackend::HandleQueued() {
    SDL_Event e;
    bool handled = false;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Handle(e);
        handled = true;
    }
    return handled;
}

bool SdlBackend::TakeWake() {
    uint64_t count = 0;
    if (mWakeDescriptor < 0 || read(mWakeDescriptor, &count, sizeof count) != ssize_t(sizeof count) || count == 0)
        return false;
    // Wake: a message for nobody ends the message wait, so the loop looks at what the waker asked for.
    WsPostMessage(0, WsMsg::Null, 0, 0);
    return true;
}

void SdlBackend::Pump() {
    if (SdlDisplayLost()) return;
    // The display connection is read at most once a millisecond: the messages of one wake (and the rounds of a
    // polling loop) take what that read brought from SDL's queue instead of asking the X server again each time.
    const uint32_t now = SysClock::Now();
    if (now != mLastRead) {
        SDL_PumpEvents();
        mLastRead = now;
    }
    HandleQueued();
}

void SdlBackend::Wait(int32_t timeoutMs) {
    if (SdlDisplayLost()) {
        // Nothing comes from a lost display; the wait only lets time pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<int32_t>(timeoutMs, 1, 10)));
        TakeWake();
        return;
    }
    const int connection = DisplayConnectionDescriptor();
    if (connection < 0 || mWakeDescriptor < 0) {
        // The thread sleeps in SDL until an event comes or the time is up; with no time limit until an event
        // comes. What came with the wait is handled from the queue.
        SDL_Event e;
        const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, std::max<int32_t>(1, timeoutMs));
        mLastRead = SysClock::Now();
        if (got) Handle(e);
        HandleQueued();
        return;
    }
    // The thread sleeps on the display connection and on the wake descriptor, so that a wake from another thread
    // never talks to the display itself (a lost display found there would end the process on that thread). What
    // has already come is handled first: the wait would not see it.
    SDL_PumpEvents();
    mLastRead = SysClock::Now();
    const bool woken = TakeWake();
    if (HandleQueued() || woken) return;
    if (!DisplayEventsWaiting() && !SdlDisplayLost()) {
        pollfd descriptors[2] = {{connection, POLLIN, 0}, {mWakeDescriptor, POLLIN, 0}};
        (void)poll(descriptors, 2, timeoutMs < 0 ? -1 : std::max<int32_t>(1, timeoutMs));
    }
    if (!SdlDisplayLost()) {
        SDL_PumpEvents();
        mLastRead = SysClock::Now();
    }
    TakeWake();
    HandleQueued();
}

void SdlBackend::Present(const GdiBitmap& screen, const std::vector<uint32_t>& colors, const WsRegion& dirty) {
    if (SdlDisplayLost()) return;
    if (screen.Width() != mWidth || screen.Height() != mHeight) return;
    if (colors.size() != size_t(mWidth) * size_t(mHeight)) return;
    // The composed colours are the texture's format (the fourth byte unused): copied row by row.
    for (const GdiRect& rect : dirty.Rects()) {
        const GdiRect r = rect.Intersect(screen.Bounds());
        if (r.IsEmpty()) continue;
        const SDL_Rect sr{r.left, r.top, int(r.Width()), int(r.Height())};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(mTexture, &sr, &pixels, &pitch) != 0) continue;
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(static_cast<uint8_t*>(pixels) + ptrdiff_t(y - r.top) * pitch,
                        colors.data() + size_t(y) * size_t(mWidth) + size_t(r.left), size_t(r.Width()) * 4);
        SDL_UnlockTexture(mTexture);
    }
    // The screen covers the whole output unless it is letterboxed: only then is there a margin to clear.
    if (!CoversOutput()) {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    }
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
}

bool SdlBackend::CoversOutput() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (SDL_RenderGetIntegerScale(mRenderer)) return w % mWidth == 0 && h % mHeight == 0 && w / mWidth == h / mHeight;
    return int64_t(w) * mHeight == int64_t(h) * mWidth;
}

bool SdlBackend::ReadPresented(std::vector<uint32_t>& pixels, int& width, int& height) {
    // Draw the texture again into the back buffer and read that at the output's size.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    std::vector<uint32_t> out(size_t(ow) * oh);
    SDL_RenderSetLogicalSize(mRenderer, 0, 0);   // read the whole output, unscaled
    const int rc = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), ow * 4);
    SDL_RenderSetLogicalSize(mRenderer, mWidth, mHeight);
    UpdateScaling();
    if (rc != 0) return false;
    // Sample back down to screen resolution (the output is the screen scaled, possibly letterboxed).
    SDL_Rect viewport{};
    const float sx = float(ow) / mWidth, sy = float(oh) / mHeight;
    const float s = std::min(sx, sy);
    const int vw = int(mWidth * s), vh = int(mHeight * s);
    viewport.x = (ow - vw) / 2;
    viewport.y = (oh - vh) / 2;
    width = mWidth;
    height = mHeight;
    pixels.assign(size_t(mWidth) * mHeight, 0);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const int px = std::min(ow - 1, viewport.x + int((x + 0.5f) * s));
            const int py = std::min(oh - 1, viewport.y + int((y + 0.5f) * s));
            pixels[size_t(y) * mWidth + x] = out[size_t(py) * ow + px];
        }
    return true;
}

void SdlBackend::CursorChanged(WsCursor cursor) {
    if (SdlDisplayLost()) return;
    SDL_Cursor* c = nullptr;
    auto it = mCursors.find(cursor);
    if (it != mCursors.end()) {
        c = it->second;
    } else {
        if (const WsCursorImage* img = WsGetCursorImage(cursor)) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img->width, img->height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (s) {
                const GdiColorTable& pal = GdiSystemPalette::Get().Colors();
                for (int y = 0; y < img->height; ++y) {
                    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                    for (int x = 0; x < img->width; ++x) {
                        const size_t i = size_t(y) * img->width + x;
                        const GdiRgb rgb = pal[img->indices[i]];
                        row[x] = (img->mask[i] ? 0xFF000000u : 0) | (uint32_t(rgb.r) << 16) | (uint32_t(rgb.g) << 8) | rgb.b;
                    }
                }
                c = SDL_CreateColorCursor(s, img->hotX, img->hotY);
                SDL_FreeSurface(s);
            }
        } else {
            SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
            switch (cursor) {
            case WsStandardCursor::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
            case WsStandardCursor::Cross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
            case WsStandardCursor::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
            case WsStandardCursor::SizeAll: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
            case WsStandardCursor::SizeWE: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
            case WsStandardCursor::SizeNS: id = SDL_SYSTEM_CURSOR_SIZENS; break;
            case WsStandardCursor::SizeNWSE: id = SDL_SYSTEM_CURSOR_SIZENWSE; break;
            case WsStandardCursor::SizeNESW: id = SDL_SYSTEM_CURSOR_SIZENESW; break;
            case WsStandardCursor::No: id = SDL_SYSTEM_CURSOR_NO; break;
            default: break;
            }
            c = SDL_CreateSystemCursor(id);
        }
        if (c) mCursors[cursor] = c;
    }
    if (cursor == WsStandardCursor::None) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    if (c) SDL_SetCursor(c);
}

void SdlBackend::MinimizeRequested() {
    if (SdlDisplayLost()) return;
    mMinimized = true;
    SDL_MinimizeWindow(mWindow);
}

void SdlBackend::Wake() {
    if (mWakeDescriptor >= 0) {
        const uint64_t one = 1;
        (void)!write(mWakeDescriptor, &one, sizeof one);
        return;
    }
    if (SdlDisplayLost()) return;
    // Without a watched connection: any event ends SDL's wait; this one carries nothing.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

void SdlBackend::RaiseDisplay() {
    if (SdlDisplayLost()) return;
    if (mMinimized || (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(mWindow);
    SDL_RaiseWindow(mWindow);
}

bool SdlBackend::SetClipboardText(const std::string& utf8) {
    if (SdlDisplayLost()) return false;
    mClipboardWorks = SDL_SetClipboardText(utf8.c_str()) == 0;
    return mClipboardWorks;
}

bool SdlBackend::GetClipboardText(std::string& utf8) {
    if (SdlDisplayLost()) return false;
    if (!SDL_HasClipboardText()) {
        // Empty, or holding something that is not text; before our own text ever reached it, the window system's
        // clipboard answers.
        utf8.clear();
        return mClipboardWorks;
    }
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    utf8 = text;
    SDL_free(text);
    return true;
}
