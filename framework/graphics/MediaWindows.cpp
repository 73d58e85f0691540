/*
 * Hands out the installed window services, or an in-memory set when none are installed. The
 * in-memory set maps handles to windows and class names to procedures, and DispatchPosted joins
 * the two to find the procedure for a queued notice. Nothing here runs by itself: timers fire and
 * notices arrive only when a caller runs RunOnce or its steps. A class has to be registered before
 * CreateWindow accepts its name.
 */
#include "framework/graphics/MediaWindows.h"

#include "platform/media/MediaSystem.h"
#include "platform/sys/Clock.h"

namespace {
MediaWindowServices* sServices = nullptr;
} // namespace

MediaWindowServices& GetMediaWindowServices()
{
    if (sServices) return *sServices;
    return HeadlessMediaWindows::Instance();
}

MediaWindowServices* SetMediaWindowServices(MediaWindowServices* services)
{
    // Null is returned when the headless services were in use, and passing that null back later
    // restores them.
    MediaWindowServices* previous = sServices;
    sServices = services;
    return previous;
}

HeadlessMediaWindows& HeadlessMediaWindows::Instance()
{
    static HeadlessMediaWindows instance;
    static bool installed = false;
    if (!installed) {
        installed = true;
        // The sink and host slots are taken only if empty, and only on the first call. Clearing a
        // slot later does not bring this instance back into it.
        if (!GetMediaNoticeSink()) SetMediaNoticeSink(&instance);
        if (!GetMediaVideoHost()) SetMediaVideoHost(&instance);
    }
    return instance;
}

bool HeadlessMediaWindows::RegisterWindowClass(const char* className, zMediaWindowProc procedure)
{
    if (mFailRegistration) {
        mFailRegistration = false;
        return false;
    }
    // emplace leaves an existing entry alone, so a second registration of a name still succeeds
    // but its procedure is ignored.
    mClasses.emplace(className, procedure);
    return true;
}

MediaWindow HeadlessMediaWindows::CreateWindow(const char* className, const char* title, uint32_t style, int32_t x,
                                               int32_t y, int32_t width, int32_t height, MediaWindow parent)
{
    // CreateVideoWindow tests the same one-shot flag, so whichever of the two runs first uses it
    // up.
    if (mFailWindow) {
        mFailWindow = false;
        return 0;
    }
    if (!mClasses.count(className)) return 0;
    Window w;
    w.className = className;
    w.title = title ? title : "";
    w.style = style;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.parent = parent;
    // Reset does not rewind this counter, so a handle kept from before a Reset does not name a
    // newer window.
    const MediaWindow handle = mNextWindow++;
    mWindows.emplace(handle, std::move(w));
    return handle;
}

void HeadlessMediaWindows::DestroyWindow(MediaWindow window)
{
    mWindows.erase(window);
    // Notices queued for a window that is gone are dropped, as a real queue drops them.
    std::erase_if(mQueue, [window](const Posted& p) { return p.window == window; });
}

void HeadlessMediaWindows::SetUserData(MediaWindow window, void* data)
{
    if (auto it = mWindows.find(window); it != mWindows.end()) it->second.userData = data;
}

void* HeadlessMediaWindows::GetUserData(MediaWindow window)
{
    auto it = mWindows.find(window);
    return it == mWindows.end() ? nullptr : it->second.userData;
}

void HeadlessMediaWindows::MoveWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height, bool)
{
    if (auto it = mWindows.find(window); it != mWindows.end()) {
        it->second.x = x;
        it->second.y = y;
        it->second.width = width;
        it->second.height = height;
    }
}

void HeadlessMediaWindows::ShowMessageBox(const char* text, const char* caption, uint32_t flags)
{
    mBoxes.push_back({text ? text : "", caption ? caption : "", flags});
}

uint32_t HeadlessMediaWindows::StartTimer(uint32_t periodMs, zMediaTimerProc procedure, void* context)
{
    // Ids start at 1 because 0 is the answer for a timer that could not be made.
    const uint32_t id = mNextTimer++;
    mTimers[id] = Timer{periodMs, SysClock::Now() + periodMs, procedure, context};
    return id;
}

void HeadlessMediaWindows::StopTimer(uint32_t timer)
{
    mTimers.erase(timer);
}

void HeadlessMediaWindows::PostNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second)
{
    // The window is not checked here; DispatchPosted skips a notice whose window does not exist.
    // The log copy outlives delivery and stays until Reset.
    mQueue.push_back({window, message, first, second});
    mLog.push_back({window, message, first, second});
}

MediaWindow HeadlessMediaWindows::CreateVideoWindow(MediaWindow parent, uint32_t style, int32_t width, int32_t height)
{
    if (mFailWindow) {
        mFailWindow = false;
        return 0;
    }
    Window w;
    // CreateWindow's class check is bypassed, so this name needs no registration. Without a class
    // called "video", notices to such a window are skipped.
    w.className = "video";
    w.style = style;
    w.width = width;
    w.height = height;
    w.parent = parent;
    w.video = true;
    const MediaWindow handle = mNextWindow++;
    mWindows.emplace(handle, std::move(w));
    return handle;
}

void HeadlessMediaWindows::ShowVideoWindow(MediaWindow window, int32_t showState)
{
    if (auto it = mWindows.find(window); it != mWindows.end()) it->second.showState = showState;
}

void HeadlessMediaWindows::PresentVideoFrame(MediaWindow window, const MediaVideoFrame& frame)
{
    auto it = mWindows.find(window);
    if (it == mWindows.end()) return;
    Window& w = it->second;
    ++w.framesShown;
    w.frameWidth = frame.width;
    w.frameHeight = frame.height;
    // The copy is packed without row padding. With width 3 and stride 4, row 2 is read from offset
    // 8 and written at offset 6.
    w.lastFrame.resize(static_cast<size_t>(frame.width) * frame.height);
    for (int32_t y = 0; y < frame.height; ++y)
        std::copy(frame.pixels + static_cast<size_t>(y) * frame.stride,
                  frame.pixels + static_cast<size_t>(y) * frame.stride + frame.width,
                  w.lastFrame.begin() + static_cast<size_t>(y) * frame.width);
}

int HeadlessMediaWindows::DispatchPosted()
{
    int delivered = 0;
    // A procedure may post again: those wait for the next call.
    std::vector<Posted> batch;
    // Procedures that post push into mQueue, which would invalidate a loop running over it
    // directly.
    batch.swap(mQueue);
    for (const Posted& p : batch) {
        auto it = mWindows.find(p.window);
        // DestroyWindow clears only mQueue, so a window destroyed by an earlier procedure of this
        // batch is caught here.
        if (it == mWindows.end()) continue;
        auto procedure = mClasses.find(it->second.className);
        if (procedure == mClasses.end() || !procedure->second) continue;
        procedure->second(p.window, p.message, p.first, p.second);
        ++delivered;
    }
    return delivered;
}

void HeadlessMediaWindows::RunTimers()
{
    const uint32_t now = SysClock::Now();
    // Ids are collected first because a procedure may start or stop timers, which changes the map.
    // A timer started during this pass waits for the next call.
    std::vector<uint32_t> due;
    for (auto& [id, timer] : mTimers)
        if (ClockIsDue(now, timer.due)) due.push_back(id);
    for (uint32_t id : due) {
        auto it = mTimers.find(id);   // an earlier timer's procedure may have stopped this one
        if (it == mTimers.end()) continue;
        // The next firing counts from now, so missed periods are not made up: period 10, due 100,
        // run at 135 fires once and is next due at 145. This is set before the call because the
        // procedure may stop its own timer and leave the iterator dangling.
        it->second.due = now + it->second.period;
        it->second.procedure(it->second.context);
    }
}

void HeadlessMediaWindows::RunOnce()
{
    // Notices posted by the pump or by a timer procedure are delivered in this same pass, because
    // dispatch comes last.
    MediaPump();
    RunTimers();
    DispatchPosted();
}

const HeadlessMediaWindows::Window* HeadlessMediaWindows::Find(MediaWindow window) const
{
    // The pointer refers into the map: it survives the creation of other windows, but not
    // DestroyWindow for this handle or Reset.
    auto it = mWindows.find(window);
    return it == mWindows.end() ? nullptr : &it->second;
}

std::vector<MediaWindow> HeadlessMediaWindows::WindowsOfClass(const std::string& className) const
{
    std::vector<MediaWindow> out;
    for (auto& [handle, w] : mWindows)
        if (w.className == className) out.push_back(handle);
    return out;
}

void HeadlessMediaWindows::Reset()
{
    // Classes stay registered, as they do for the rest of a run.
    mWindows.clear();
    mQueue.clear();
    mLog.clear();
    mBoxes.clear();
    mTimers.clear();
    mFailRegistration = mFailWindow = false;
}
