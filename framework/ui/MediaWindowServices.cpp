/*
 * Gives media classes their windows, timers and notices on top of the window system and the
 * framework's timers. A class name is first recorded with its media procedure; CreateWindow then
 * makes sure the window system knows the class, and MediaClassProc looks the procedure up again
 * for each message by the window's class name. The class table is shared by the process, while
 * timers belong to one services object and end with it. Media window numbers pass through
 * WsHandleOfMediaWindow, where 0 stands for no window.
 */
#include "framework/ui/MediaWindowServices.h"

#include <limits>
#include <map>
#include <new>
#include <string>

#include "framework/ui/zTimer.h"
#include "platform/ws/WsApi.h"

namespace {

// The media procedures by class name, for the whole process.
std::map<std::string, zMediaWindowProc>& MediaClasses()
{
    // Built at the first call, so it is ready whenever a class is registered, even during static
    // initialisation.
    static std::map<std::string, zMediaWindowProc> classes;
    return classes;
}

// The window system's procedure of every media class: the media procedure of the window's class.
intptr_t MediaClassProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    const auto& classes = MediaClasses();
    const auto it = classes.find(WsGetClassName(window));
    // A class missing from the table still gets the default handling of its messages.
    if (it == classes.end() || it->second == nullptr) return WsDefWindowProc(window, message, wParam, lParam);
    return it->second(static_cast<MediaWindow>(window), message, wParam, lParam);
}

// Makes sure the window system knows the class (it forgets every class when it shuts down).
bool EnsureWindowSystemClass(const std::string& name)
{
    // False while the window system is not running; RegisterWindowClass allows for that by asking
    // first, and CreateWindow fails on it.
    if (!WsIsRunning()) return false;
    if (WsIsClassRegistered(name)) return true;
    WsClassInfo info;
    info.name = name;
    info.procedure = &MediaClassProc;
    return WsRegisterClass(info);
}

}  // namespace

WsHandle WsHandleOfMediaWindow(MediaWindow window)
{
    // A number too large for a handle gives 0; cutting it down could name some other window.
    if (window > std::numeric_limits<WsHandle>::max()) return 0;
    return static_cast<WsHandle>(window);
}

// ---------------------------------------------------------------------------------------------------
// One timer: a framework timer calling the media procedure.
class zWindowMediaServices::Timer {
public:
    Timer(uint32_t periodMs, zMediaTimerProc procedure, void* context)
        : mTimer(this, &Timer::Fire), mProcedure(procedure), mContext(context)
    {
        // A period of one tick or less fires at every tick; a longer one first after one period.
        if (periodMs > kTimerTickMs) {
            mTimer.SetDelay(static_cast<int32_t>(periodMs));
            mTimer.SetPeriod(static_cast<int32_t>(periodMs));
        }
        // Started last, when the procedure and context are set and the period, if any, is in
        // place.
        mTimer.Start();
    }
    zTimer& Get() { return mTimer; }
    void SetQuiet(zMediaTimerQuiet quiet)
    {
        mQuiet = quiet;
        // The query is installed only with a procedure to call, which is why Quiet can use mQuiet
        // without a test.
        mTimer.SetQuietQuery(quiet != nullptr ? &Timer::Quiet : nullptr, this);
    }

private:
    static constexpr uint32_t kTimerTickMs = 10;

    // The procedure may stop this timer (deleting it): nothing of the object is touched after the call.
    void Fire() { mProcedure(mContext); }
    static int32_t Quiet(void* timer, uint32_t now)
    {
        const Timer* self = static_cast<const Timer*>(timer);
        const int32_t quiet = self->mQuiet(self->mContext, now);
        // Any negative answer of the media procedure becomes the timer's own constant for no end
        // in sight; zero and above pass unchanged.
        return quiet < 0 ? kTimerQuietUntilChanged : quiet;
    }

    zTimer mTimer;
    zMediaTimerProc mProcedure;
    void* mContext;
    zMediaTimerQuiet mQuiet = nullptr;
};

zWindowMediaServices::zWindowMediaServices() = default;

// Defined here, where Timer is a complete type: the header only declares it, and the unique
// pointers in mTimers need the full type to delete it.
zWindowMediaServices::~zWindowMediaServices() = default;

// While the window system is not running, the name is only recorded and CreateWindow registers the
// class later. Registering a known name again succeeds.
bool zWindowMediaServices::RegisterWindowClass(const char* className, zMediaWindowProc procedure)
{
    if (className == nullptr || *className == 0 || procedure == nullptr) return false;
    auto& classes = MediaClasses();
    const std::string name = className;
    const bool known = classes.count(name) != 0;
    // Must come before EnsureWindowSystemClass, which answers true for any registered class and
    // would let a foreign class pass as a media class.
    if (!known && WsIsRunning() && WsIsClassRegistered(name)) return false;   // a class of the window system's own
    // A new name that fails here is not recorded, so it can be registered again later.
    if (WsIsRunning() && !EnsureWindowSystemClass(name)) return false;
    if (!known) classes.emplace(name, procedure);   // a second registration keeps the first procedure
    return true;
}

MediaWindow zWindowMediaServices::CreateWindow(const char* className, const char* title, uint32_t style, int32_t x,
                                               int32_t y, int32_t width, int32_t height, MediaWindow parent)
{
    // Only names recorded by RegisterWindowClass can be used, not the window system's other
    // classes.
    if (className == nullptr || MediaClasses().count(className) == 0) return 0;
    if (!EnsureWindowSystemClass(className)) return 0;
    WsCreateInfo info;
    info.className = className;
    info.text = title != nullptr ? title : "";
    info.style = style;
    info.rect = GdiRect::FromSize(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
    if (parent != 0) {
        info.parent = WsHandleOfMediaWindow(parent);
        // A parent that is given but no longer exists makes the creation fail; it is not treated
        // as no parent.
        if (!WsIsWindow(info.parent)) return 0;
    } else if (style & WsStyle::Child) {
        info.style &= ~(WsStyle::Child | WsStyle::Visible);
    }
    return static_cast<MediaWindow>(WsCreateWindow(info));
}

void zWindowMediaServices::DestroyWindow(MediaWindow window)
{
    if (const WsHandle handle = WsHandleOfMediaWindow(window)) WsDestroyWindow(handle);
}

void zWindowMediaServices::SetUserData(MediaWindow window, void* data)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    // A window that is gone is passed over silently here, and GetUserData answers null for it.
    if (handle != 0 && WsIsWindow(handle)) WsSetUserData(handle, reinterpret_cast<intptr_t>(data));
}

void* zWindowMediaServices::GetUserData(MediaWindow window)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    if (handle == 0 || !WsIsWindow(handle)) return nullptr;
    return reinterpret_cast<void*>(WsGetUserData(handle));
}

void zWindowMediaServices::MoveWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                                      bool repaint)
{
    if (const WsHandle handle = WsHandleOfMediaWindow(window)) WsMoveWindow(handle, x, y, width, height, repaint);
}

void zWindowMediaServices::BringToTop(MediaWindow window)
{
    // The zeros are not a place or size: NoMove and NoSize leave both as they are, and NoActivate
    // keeps the activation where it is.
    if (const WsHandle handle = WsHandleOfMediaWindow(window))
        WsSetWindowPos(handle, WsPlace::Top, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize | WsPos::NoActivate);
}

void zWindowMediaServices::Invalidate(MediaWindow window, bool erase)
{
    if (const WsHandle handle = WsHandleOfMediaWindow(window)) WsInvalidateRect(handle, nullptr, erase);
}

void zWindowMediaServices::Update(MediaWindow window)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    GdiRect dirty;
    // Sent and not posted, so the painting is done when the call returns; a window with nothing to
    // repaint gets no message.
    if (handle != 0 && WsGetUpdateRect(handle, dirty)) WsSendMessage(handle, WsMsg::Paint, 0, 0);
}

intptr_t zWindowMediaServices::DefaultProcedure(MediaWindow window, uint32_t message, uintptr_t first,
                                                intptr_t second)
{
    return WsDefWindowProc(WsHandleOfMediaWindow(window), message, first, second);
}

void zWindowMediaServices::ShowMessageBox(const char* text, const char* caption, uint32_t flags)
{
    WsMessageBox(0, text != nullptr ? text : "", caption != nullptr ? caption : "", flags);
}

// Answers 0 on failure. The timer is already running when its number comes back.
uint32_t zWindowMediaServices::StartTimer(uint32_t periodMs, zMediaTimerProc procedure, void* context)
{
    if (procedure == nullptr) return 0;
    auto timer = std::unique_ptr<Timer>(new (std::nothrow) Timer(periodMs, procedure, context));
    if (!timer) return 0;
    uint32_t id = mNextTimer++;
    // Zero means failure to the caller, so it is skipped when the counter wraps: after 0xFFFFFFFF
    // comes 0, and the timer gets 1.
    if (id == 0) id = mNextTimer++;
    mTimers[id] = std::move(timer);
    return id;
}

void zWindowMediaServices::StopTimer(uint32_t timer)
{
    auto it = mTimers.find(timer);
    if (it == mTimers.end()) return;
    // Out of the table first: the timer may be stopping itself from inside its own procedure.
    std::unique_ptr<Timer> stopped = std::move(it->second);
    // The timer itself is deleted when stopped leaves scope, after its number is out of the table;
    // stopping the same number again does nothing.
    mTimers.erase(it);
}

void zWindowMediaServices::SetTimerQuiet(uint32_t timer, zMediaTimerQuiet quiet)
{
    auto it = mTimers.find(timer);
    // A null procedure takes the query away again; an unknown number is ignored.
    if (it != mTimers.end()) it->second->SetQuiet(quiet);
}

// The services keep ownership: the pointer is good until StopTimer is called for that number or
// the services are destroyed.
zTimer* zWindowMediaServices::FindTimer(uint32_t timer) const
{
    auto it = mTimers.find(timer);
    return it == mTimers.end() ? nullptr : &it->second->Get();
}

void zWindowMediaServices::PostNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second)
{
    // A window that is gone takes no notice (the window system refuses the post).
    if (const WsHandle handle = WsHandleOfMediaWindow(window)) WsPostMessage(handle, message, first, second);
}
