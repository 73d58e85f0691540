/*
 * Lets tests play media without a sound device or real waiting: SetUp configures the system and
 * swaps in the recording sink, Run moves time, and TearDown undoes it all.
 */
#pragma once
// A headless media system on the virtual clock with a notice sink that records what is posted.
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/MediaCommands.h"
#include "platform/media/MediaSystem.h"
#include "platform/sys/Clock.h"

struct RecordedNotice {
    MediaWindow window;
    uint32_t message;
    uintptr_t first;
    intptr_t second;
};

class RecordingNoticeSink : public MediaNoticeSink {
public:
    void PostNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second) override
    {
        notices.push_back({window, message, first, second});
    }
    std::vector<RecordedNotice> notices;
};

class MediaFixture : public ::testing::Test {
protected:
    void SetUp() override { Configure(true); }
    void TearDown() override
    {
        // Devices go first, while the sink and system they may still use exist; the sink is put
        // back before mSink is destroyed.
        MediaCloseAllDevices();
        SetMediaNoticeSink(mPreviousSink);
        MediaSystem::Shutdown();
    }
    void Configure(bool timed)
    {
        MediaConfig config;
        config.timedDevices = timed;
        MediaSystem::Configure(config);
        // Call once per test: a second call would save &mSink itself as the previous sink.
        mPreviousSink = SetMediaNoticeSink(&mSink);
    }
    // Moves the clock in steps, pumping after each.
    void Run(uint32_t ms, uint32_t step = 20)
    {
        // Whole steps only, so 50 ms at a step of 20 advances 60.
        for (uint32_t t = 0; t < ms; t += step) {
            SysClock::Advance(step);
            MediaPump();
        }
    }
    VirtualClockScope mClock;
    RecordingNoticeSink mSink;
    MediaNoticeSink* mPreviousSink = nullptr;
};
