#pragma once
// The window services of the media classes over the window system, and the receiver of the media layer's end
// notices.
//
// Notify windows are real windows of the window system. A media class registers its class name with a procedure
// of its own; the window system's class of that name runs one shared procedure that hands each message to the
// media procedure of the window's class. The names and procedures are kept for the whole process, so a window
// system started again (tests) gets its classes back at the next window of that class.
//
// A window asked for as a child but given no parent is made as a hidden top-level window (it has nowhere to
// show). End notices are posted to their window's queue and reach its procedure from the message loop, on the
// main thread. Timers run on the framework's timers (the 10 ms tick); message boxes are the window system's.
#include <cstdint>
#include <map>
#include <memory>

#include "framework/graphics/MediaWindows.h"
#include "platform/media/MediaTypes.h"
#include "platform/ws/WsTypes.h"

class zTimer;

class zWindowMediaServices : public MediaWindowServices, public MediaNoticeSink {
public:
    zWindowMediaServices();
    ~zWindowMediaServices() override;
    zWindowMediaServices(const zWindowMediaServices&) = delete;
    zWindowMediaServices& operator=(const zWindowMediaServices&) = delete;

    bool RegisterWindowClass(const char* className, zMediaWindowProc procedure) override;
    MediaWindow CreateWindow(const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                             int32_t width, int32_t height, MediaWindow parent) override;
    void DestroyWindow(MediaWindow window) override;
    void SetUserData(MediaWindow window, void* data) override;
    void* GetUserData(MediaWindow window) override;
    void MoveWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) override;
    void BringToTop(MediaWindow window) override;
    void Invalidate(MediaWindow window, bool erase) override;
    void Update(MediaWindow window) override;
    intptr_t DefaultProcedure(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second) override;
    void ShowMessageBox(const char* text, const char* caption, uint32_t flags) override;
    uint32_t StartTimer(uint32_t periodMs, zMediaTimerProc procedure, void* context) override;
    void StopTimer(uint32_t timer) override;
    void SetTimerQuiet(uint32_t timer, zMediaTimerQuiet quiet) override;

    void PostNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second) override;

    // The framework timer behind a timer number (null when there is none).
    zTimer* FindTimer(uint32_t timer) const;
    int TimerCount() const { return static_cast<int>(mTimers.size()); }

    // Timer numbers start here, far from the numbers other services hand out, so a number kept past the
    // services' life never names another's timer.
    static constexpr uint32_t kFirstTimer = 0x4D540000u;

private:
    class Timer;

    std::map<uint32_t, std::unique_ptr<Timer>> mTimers;
    uint32_t mNextTimer = kFirstTimer;
};

// The window system's handle of a media window (0 for one that cannot be a handle).
WsHandle WsHandleOfMediaWindow(MediaWindow window);
