#pragma once
// The window services the media classes need: hidden notify windows of registered classes with their window
// procedures, moving and showing child windows, system-modal message boxes and periodic timers. The window
// system (or the application framework) installs its own implementation; until it does, a headless one serves,
// which keeps its windows in a table, queues posted notices until DispatchPosted, fires timers from RunTimers
// and records every message box. The headless one also receives the media layer's notices and video frames.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/media/MediaTypes.h"

using zMediaWindowProc = intptr_t (*)(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second);
using zMediaTimerProc = void (*)(void* context);
// How long from `now` a timer's procedure would do nothing: 0 when it may have work at its next firing, a number
// of milliseconds, or -1 when nothing can come before something else the program does changes its state.
using zMediaTimerQuiet = int32_t (*)(void* context, uint32_t now);

inline constexpr uint32_t kWindowStylePopup = 0x80000000u;
inline constexpr uint32_t kWindowStyleChild = 0x40000000u;
inline constexpr uint32_t kWindowStyleVisible = 0x10000000u;
inline constexpr uint32_t kWindowStyleClipSiblings = 0x04000000u;
inline constexpr uint32_t kMessageBoxSystemModal = 0x1000u;
inline constexpr uint32_t kMsgEraseBackground = 0x0014;
inline constexpr uint32_t kMsgActivate = 0x0006;
inline constexpr uint32_t kMsgQueryNewPalette = 0x030F;
inline constexpr uint32_t kMsgPaletteChanged = 0x0311;

class MediaWindowServices {
public:
    virtual ~MediaWindowServices() = default;
    // False when the class cannot be registered (a second registration of a name succeeds and keeps the first).
    virtual bool RegisterWindowClass(const char* className, zMediaWindowProc procedure) = 0;
    // 0 when the window cannot be made.
    virtual MediaWindow CreateWindow(const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                                     int32_t width, int32_t height, MediaWindow parent) = 0;
    virtual void DestroyWindow(MediaWindow window) = 0;
    virtual void SetUserData(MediaWindow window, void* data) = 0;
    virtual void* GetUserData(MediaWindow window) = 0;
    virtual void MoveWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) = 0;
    virtual void BringToTop(MediaWindow window) = 0;
    virtual void Invalidate(MediaWindow window, bool erase) = 0;
    virtual void Update(MediaWindow window) = 0;
    virtual intptr_t DefaultProcedure(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second) = 0;
    virtual void ShowMessageBox(const char* text, const char* caption, uint32_t flags) = 0;
    // A timer calling `procedure` every `periodMs`; 0 when it cannot be made.
    virtual uint32_t StartTimer(uint32_t periodMs, zMediaTimerProc procedure, void* context) = 0;
    virtual void StopTimer(uint32_t timer) = 0;
    // Tells the services when the timer's firings would do nothing, so that they may let a waiting program
    // sleep through them. Services without such a wait ignore it.
    virtual void SetTimerQuiet(uint32_t timer, zMediaTimerQuiet quiet) {}
};

// The services in use (the headless ones until others are installed).
MediaWindowServices& GetMediaWindowServices();
// Installs services (nullptr: back to the headless ones); returns the previous ones.
MediaWindowServices* SetMediaWindowServices(MediaWindowServices* services);

// ---------------------------------------------------------------------------------------------------
class HeadlessMediaWindows : public MediaWindowServices, public MediaNoticeSink, public MediaVideoHost {
public:
    struct Window {
        std::string className;
        std::string title;
        uint32_t style = 0;
        int32_t x = 0, y = 0, width = 0, height = 0;
        MediaWindow parent = 0;
        void* userData = nullptr;
        bool video = false;
        int32_t showState = 0;
        int64_t framesShown = 0;
        std::vector<uint8_t> lastFrame;   // indices of the last frame shown
        int32_t frameWidth = 0, frameHeight = 0;
    };
    struct Box {
        std::string text;
        std::string caption;
        uint32_t flags;
    };
    struct Posted {
        MediaWindow window;
        uint32_t message;
        uintptr_t first;
        intptr_t second;
    };

    // The one instance, which also receives the media layer's notices and video.
    static HeadlessMediaWindows& Instance();

    bool RegisterWindowClass(const char* className, zMediaWindowProc procedure) override;
    MediaWindow CreateWindow(const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                             int32_t width, int32_t height, MediaWindow parent) override;
    void DestroyWindow(MediaWindow window) override;
    void SetUserData(MediaWindow window, void* data) override;
    void* GetUserData(MediaWindow window) override;
    void MoveWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) override;
    void BringToTop(MediaWindow window) override {}
    void Invalidate(MediaWindow window, bool erase) override {}
    void Update(MediaWindow window) override {}
    intptr_t DefaultProcedure(MediaWindow, uint32_t, uintptr_t, intptr_t) override { return 0; }
    void ShowMessageBox(const char* text, const char* caption, uint32_t flags) override;
    uint32_t StartTimer(uint32_t periodMs, zMediaTimerProc procedure, void* context) override;
    void StopTimer(uint32_t timer) override;

    void PostNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second) override;

    MediaWindow CreateVideoWindow(MediaWindow parent, uint32_t style, int32_t width, int32_t height) override;
    void DestroyVideoWindow(MediaWindow window) override { DestroyWindow(window); }
    void ShowVideoWindow(MediaWindow window, int32_t showState) override;
    void MoveVideoWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) override
    {
        MoveWindow(window, x, y, width, height, repaint);
    }
    void PresentVideoFrame(MediaWindow window, const MediaVideoFrame& frame) override;

    // Calls the window procedures of the queued notices, in order; returns how many were delivered.
    int DispatchPosted();
    // Fires every timer that is due on the platform clock (each at most once per call).
    void RunTimers();
    // MediaPump, then timers, then posted notices: one pass of a message loop.
    void RunOnce();

    const Window* Find(MediaWindow window) const;
    // The windows of a class.
    std::vector<MediaWindow> WindowsOfClass(const std::string& className) const;
    std::vector<Box>& Boxes() { return mBoxes; }
    std::vector<Posted>& Log() { return mLog; }   // every notice posted
    int ActiveTimers() const { return static_cast<int>(mTimers.size()); }
    // Makes the next registration or window creation fail (tests of the failure paths).
    void FailNextRegistration() { mFailRegistration = true; }
    void FailNextWindow() { mFailWindow = true; }
    // Forgets windows, timers, notices and boxes (registered classes stay).
    void Reset();

private:
    struct Timer {
        uint32_t period;
        uint32_t due;
        zMediaTimerProc procedure;
        void* context;
    };

    std::map<std::string, zMediaWindowProc> mClasses;
    std::map<MediaWindow, Window> mWindows;
    MediaWindow mNextWindow = 0x1000;
    std::vector<Posted> mQueue;
    std::vector<Posted> mLog;
    std::vector<Box> mBoxes;
    std::map<uint32_t, Timer> mTimers;
    uint32_t mNextTimer = 1;
    bool mFailRegistration = false;
    bool mFailWindow = false;
};
