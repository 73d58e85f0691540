#include "game/shell/entry/QuietDisplay.h"

#include <chrono>
#include <cstdio>

#include "platform/sys/Clock.h"
#include "platform/ws/WsApi.h"

uint32_t QuietDisplay::Now() { return SysClock::Now(); }

void QuietDisplay::Wait(int32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (timeoutMs < 0) mWoken.wait(lock, [this] { return mWake; });
    else mWoken.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mWake; });
    if (!mWake) return;
    mWake = false;
    lock.unlock();
    // A message for nobody ends the message step in progress.
    WsPostMessage(0, WsMsg::Null, 0, 0);
}

void QuietDisplay::Wake()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWake = true;
    }
    mWoken.notify_one();
}

void QuietDisplay::RaiseDisplay()
{
    std::fprintf(stderr, "Orrindel: another copy asked this one to come to the front\n");
    std::fflush(stderr);
}

// The box was written to standard error by the program's box echo.
bool QuietDisplay::AnswerMessageBox(const std::string&, const std::string&, uint32_t flags, int& answer)
{
    switch (flags & 0x0F) {
    case WsBox::Ok: answer = WsBox::AnswerOk; break;
    case WsBox::YesNo: answer = WsBox::AnswerNo; break;
    default: answer = WsBox::AnswerCancel; break;
    }
    return true;
}
