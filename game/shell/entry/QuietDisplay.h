#pragma once
// A display that shows nothing, on the machine's real clock: the program runs as it would on a screen, but without
// one (tools that time the start, tests that start the program as a separate process). Its event loop sleeps for
// real until the next timer or until Wake; no input ever arrives. A request to come to the front is written as a
// line to the standard error output, which is how such a run shows it.
#include <condition_variable>
#include <mutex>

#include "platform/ws/WsBackend.h"

class QuietDisplay : public WsBackend {
public:
    uint32_t Now() override;
    void Pump() override {}
    void Wait(int32_t timeoutMs) override;
    void Present(const GdiBitmap&, const GdiColorTable&, const WsRegion&) override {}
    bool WantsPresent() const override { return false; }
    void Wake() override;
    void RaiseDisplay() override;

private:
    std::mutex mMutex;
    std::condition_variable mWoken;
    bool mWake = false;
};
