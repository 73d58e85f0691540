// A copy of the program started while this one runs asks it to come to the front: the next message step restores
// the running copy's window and brings it forward, and the display is raised.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include "UiFixture.h"
#include "framework/base/zSingleInstance.h"
#include "framework/ui/ProgramEntry.h"

namespace {

std::atomic<int> sWakes{0};

TEST_F(UiTest, RequestToComeForwardRestoresAndRaisesTheRunningWindow)
{
    auto* main = new zWindow(zRect(0, 0, 640, 480));
    main->SetTitle(zString("Orrindel"));
    main->Open();
    auto* other = new zWindow(zRect(10, 10, 200, 200));
    other->Open();
    const WsHandle handle = main->NativePeer()->Handle();
    WsShowWindow(handle, WsShow::Minimize);
    ASSERT_TRUE(WsIsIconic(handle));

    sWakes = 0;
    zSingleInstance::ListenForRequests([] { ++sWakes; });
    zSingleInstance::TakeComeForwardRequest();
    StepFor(50);
    EXPECT_TRUE(WsIsIconic(handle)) << "nothing asked yet";
    EXPECT_EQ(headless->RaiseRequests(), 0);

    // As a second copy does it (from this process, which such a copy never signals, to keep the test in one).
    kill(getpid(), SIGUSR1);
    for (int i = 0; i < 500 && sWakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(sWakes, 1);
    StepFor(50);
    zSingleInstance::StopListening();

    EXPECT_FALSE(WsIsIconic(handle));
    EXPECT_EQ(WsGetForegroundWindow(), handle);
    EXPECT_EQ(headless->RaiseRequests(), 1);
}

}  // namespace
