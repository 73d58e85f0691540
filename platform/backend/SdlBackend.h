#pragma once
// The SDL2 presenter: one OS window that shows the window system's 8-bit screen, and the source of real input.
//
//  - The OS window is the "monitor": it shows the whole composed screen, scaled to fit (an integer factor when the
//    window is at least the screen's size, so pixels stay sharp).
//  - Present copies only the dirty areas of the composed colours (each window through its own palette) into a
//    streaming texture (opaque 32-bit pixels) and shows it through SDL's software renderer, which needs no GPU
//    stack.
//  - Input: mouse positions arrive in screen coordinates (the renderer's logical size); keys become the platform's
//    key codes (US positions; keypad Enter is Return); typed text comes from SDL's text input (the desktop's
//    keyboard layout and input methods) through WsInputText; focus changes become application activation; closing the OS
//    window asks the active window to close (never a quit message); minimise/restore by the desktop becomes the
//    system command to the active window; the game's own minimise iconifies the OS window, and a click or key
//    that still reaches it while the game is minimised (no window manager iconified it) brings the game back.
//  - The clipboard is the desktop's (UTF-8 there, the code page inside).
//  - When the pointer leaves the OS window, the last position is pushed onto the edge it crossed, so that the
//    screen edges can be reached.
// Audio is not handled here.
#include "platform/ws/WsBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

class SdlBackend : public WsBackend {
public:
    struct Options {
        std::string title = "Orrindel";
        int scale = 0;          // 0: the largest integer factor that fits the desktop (at least 1)
        bool hidden = false;    // create the OS window hidden (tests)
    };
    // Null with a message in error when SDL's video cannot start.
    static std::unique_ptr<SdlBackend> Create(int screenWidth, int screenHeight, const Options& options,
                                              std::string* error = nullptr);
    ~SdlBackend() override;

    uint32_t Now() override;
    void Pump() override;
    void Wait(int32_t timeoutMs) override;
    void Present(const GdiBitmap& screen, const std::vector<uint32_t>& colors, const WsRegion& dirty) override;
    void CursorChanged(WsCursor cursor) override;
    void MinimizeRequested() override;
    void Wake() override;
    void RaiseDisplay() override;
    bool SuppliesTextInput() const override { return true; }
    bool SetClipboardText(const std::string& utf8) override;
    bool GetClipboardText(std::string& utf8) override;
    uint32_t CaretBlinkMs() const override { return 530; }

    // The presented picture as the OS window shows it, read back at screen resolution (0xAARRGGBB per pixel,
    // row by row). False when the renderer cannot read.
    bool ReadPresented(std::vector<uint32_t>& pixels, int& width, int& height);
    int Scale() const { return mScale; }

private:
    SdlBackend() = default;
    // True when anything was handled.
    bool HandleQueued();
    // A wake asked for since the last look: posts the message for nobody; true when there was one.
    bool TakeWake();
    // A pointer coordinate in the outermost pixels of the screen (within 3 of an edge) put on that edge; one off
    // the screen (in the margins of a larger window) put just inside it, off the edge.
    static int EdgeBand(int v, int size);
    // A point taken off the screen's edges (one pixel inside them).
    void OffEdges(int& x, int& y) const;
    // The window moved or changed its size: until the person moves the pointer it rests on no edge.
    void HoldPointerOffEdges();
    void Handle(const SDL_Event& e);
    void UpdateScaling();
    // True when the screen, scaled, fills the renderer's whole output (no letterbox margins).
    bool CoversOutput() const;

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    int mWidth = 0, mHeight = 0, mScale = 1;
    std::map<WsCursor, SDL_Cursor*> mCursors;
    bool mMinimized = false;
    int mLastX = 0, mLastY = 0;
    bool mPointerHeld = false;      // held off the edges since the window last moved or changed size
    int mHeldX = 0, mHeldY = 0;     // the pointer on the desktop then
    bool mClipboardWorks = false;   // text given to the desktop's clipboard reached it
    uint32_t mLastRead = 0;         // the clock when the display connection was last read
    int mWakeDescriptor = -1;       // counts the wakes asked for (another thread's), polled beside the display
};

// Maps an SDL scancode to the platform's key code (0 when the key has none).
uint8_t SdlScancodeToKey(int scancode);
