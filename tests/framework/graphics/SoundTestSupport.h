#pragma once
// Headless media for the media classes' tests: the media system on the virtual clock and the headless window
// services, with a loop step that pumps media, fires timers and delivers notices.
#include <gtest/gtest.h>

#include "framework/graphics/MediaWindows.h"
#include "platform/media/MediaCommands.h"
#include "platform/media/MediaSystem.h"
#include "platform/sys/Clock.h"

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MediaSystem::Configure(MediaConfig{});
        Windows().Reset();
        SetMediaNoticeSink(&Windows());
        SetMediaVideoHost(&Windows());
    }
    void TearDown() override
    {
        MediaCloseAllDevices();
        Windows().Reset();
        MediaSystem::Shutdown();
    }
    static HeadlessMediaWindows& Windows() { return HeadlessMediaWindows::Instance(); }
    // Moves the clock in 10 ms steps, one loop pass after each.
    void Run(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 10) {
            SysClock::Advance(10);
            Windows().RunOnce();
        }
    }
    int Notices(uint32_t code) const
    {
        int n = 0;
        for (const auto& p : Windows().Log()) n += p.message == kMsgMediaNotify && p.first == code;
        return n;
    }
    VirtualClockScope mClock;
};
