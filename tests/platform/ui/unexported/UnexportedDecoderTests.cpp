/*
 * Checks that opening a packed WOFF2 font throws when its unpacking would escape the memory
 * account, and that the refused font leaves nothing behind in that account.
 */
#include <gmock/gmock.h>

#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/MemoryAccount.h"
#include "platform/ui/text/Font.h"
#include "tests/platform/ui/Woff2.h"
#include "tests/support/SceneTest.h"

namespace Platform::Ui {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using UnexportedDecoderTest = Tests::SceneTest;

TEST_F(UnexportedDecoderTest, AWoff2FontIsRefusedWhenItsUnpackingWouldBeUnaccounted) {
    size_t unpacked = 0;
    const std::string packed = AsWoff2(Assets::ReadBytes("Assets/Fonts/Body.ttf"), unpacked);
    // Read after `packed` is built, so the comparison covers the refused constructor alone.
    const size_t before = Memory::InUse();
    EXPECT_THAT([&] { Font font(packed); },
                ThrowsMessage<Error>(HasSubstr("unpacked outside the memory account")));
    EXPECT_EQ(Memory::InUse(), before);
}

}  // namespace
}  // namespace Platform::Ui
