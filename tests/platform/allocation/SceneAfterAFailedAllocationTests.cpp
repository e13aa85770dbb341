#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/core/MemoryAccount.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

TEST(SceneAfterAFailedAllocation, AnObjectWhoseMoveFailedHalfWayGoesWithTheScene) {
    FrameLoop::Reset();
    SceneObject& from = SceneObject::Create("From");
    SceneObject& to = SceneObject::Create("To");
    SceneObject& moved = SceneObject::Create("Moved", &from.GetTransform());
    // The new parent's list of children is the one allocation of the move, and it fails once the
    // object has left its old parent's.
    const size_t filler = Memory::AllocationCeiling() - Memory::InUse();
    Memory::Charge(filler);
    bool failed = false;
    try {
        moved.GetTransform().SetParent(&to.GetTransform());
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    Memory::Release(filler);
    Memory::ClearFailure();
    EXPECT_TRUE(failed);

    // Now on no list of the scene, which a clearing that only followed the lists would wait for.
    std::atomic<bool> cleared = false;
    std::thread watch([&] {
        for (int tenth = 0; tenth < 100 && !cleared; ++tenth) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!cleared) {
            std::fputs("The scene is still being cleared after 10 s.\n", stderr);
            std::_Exit(1);
        }
    });
    FrameLoop::Reset();
    cleared = true;
    watch.join();
}

}  // namespace
}  // namespace Platform
