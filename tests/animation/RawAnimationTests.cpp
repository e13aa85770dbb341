/*
 * Checks RawAnimation::Read on files from WriteRawAnimation and on bytes put together by File. The
 * parts have a fixed order: clips, events, attachments with their tracks, then what End adds.
 * File's methods append to one string and mostly return the object, so a chain of calls spells out
 * a file in that order and End comes last.
 */
#include "animation/models/RawAnimation.h"
#include "platform/core/Errors.h"
#include "tests/animation/AnimationTest.h"

namespace QM_AnimationSystem {
namespace {

using testing::ElementsAre;

/// A file put together by hand, so that the reader is not only checked against the writer.
struct File {
    File& Ints(std::initializer_list<int> values) {
        for (const int value : values) {
            Bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
        return *this;
    }
    File& Name(const std::string& name) {
        // One length byte is enough for names under 128 characters, such as those given to this
        // method.
        Bytes += static_cast<char>(name.size()) + name;
        return *this;
    }
    File& Clip(const std::string& name, int frames, int wrapMode = 0) {
        Name(name).Ints({0, 0, frames, 24}).Bytes += '\0';
        return Ints({wrapMode});
    }
    File& Track(float x) {
        // The shift ends the first row, so it comes back as Shift(x) only if the reader takes the
        // numbers row by row.
        const float rows[] = {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Ints({1}).Bytes.append(reinterpret_cast<const char*>(rows), sizeof rows);
        return *this;
    }
    /// No spare matrices, and a bone texture.
    std::string End(int width = 1, int byteCount = 8) {
        // Sixteen bytes follow whatever byteCount says, so a count of 16 is refused for its value
        // and not because the file is cut short.
        return Ints({0, 3, 1, width, 1, byteCount}).Bytes + std::string(16, '\0');
    }

    std::string Bytes;
};

TEST(RawAnimation, NumbersClipsFramesAndEvents) {
    const std::string longName(200, 'x');
    BakedAnimation baked{
        {Slide("idle", 20, true), Slide("walk", 10, true), Slide("spin", 31, false),
         Slide("attack", 1, false), Slide(longName, 1, false)},
        {"Head"}};
    baked.Clips[1].Events = {{"hit", AnimEventType::Toggle, 3}};
    baked.Clips[0].Events = {{"later"}, {"fx"}};
    const auto info = RawAnimation::Read("a", WriteRawAnimation(baked)).Info;

    EXPECT_EQ(info->ClipNameDict,
              (IdsByName{{"idle", 2}, {"walk", 3}, {"spin", 14}, {"attack", 0}, {longName, 15}}));
    // Ids do not follow the file's order: attack has id 0 but is the fourth clip, index 3.
    EXPECT_EQ(info->GetClipIndex(0), 3);
    EXPECT_EQ(info->GetClipId("Idle"), -1);
    // A start is the sum of the frames before it: 20, 20 + 10, 30 + 31, 61 + 1.
    EXPECT_THAT(info->ClipStartFrame, ElementsAre(0, 20, 30, 61, 62));
    // Events are numbered in clip order, so idle's two take 0 and 1, and walk's hit takes 2.
    EXPECT_EQ(info->EventDict.at("fx").Index, 1);
    EXPECT_EQ(info->EventDict.at("hit").Index, 2);
    EXPECT_EQ(info->EventDict.at("hit").Event.TriggerFrame, 3);
    EXPECT_EQ(info->DynamicAttachmentMatList[1][0][4], Shift(4, 1));
}

TEST(RawAnimation, AnAttachmentWithoutATrackDoesNotShiftTheOthers) {
    File file;
    file.Ints({3}).Clip("idle", 1, 2).Clip("walk", 1, 4).Clip("die", 1, 8).Ints({0, 2});
    // Hand has a track for idle alone, Head has one for idle and one for walk. Walk keeps an empty
    // entry for Hand, so Head stays at index 1, while die, with no track, has no entries.
    file.Name("Hand").Ints({1}).Track(5).Name("Head").Ints({2}).Track(6).Track(7);
    const auto info = RawAnimation::Read("a", file.End()).Info;

    EXPECT_THAT(info->IsLoopClip, ElementsAre(true, false, false));
    const auto& tracks = info->DynamicAttachmentMatList;
    EXPECT_THAT(tracks[1], ElementsAre(testing::IsEmpty(), ElementsAre(Shift(7))));
    EXPECT_TRUE(tracks[2].empty());
}

TEST(RawAnimation, RefusesWhatCannotBeTrue) {
    const auto idle = [] { return File().Ints({1}).Clip("idle", 1); };
    // Several cases sit where arithmetic would overflow. 2^29 pixels of 8 bytes come to 2^32,
    // which wraps to 0 in 32 bits and would then match the byte count of 0; INT_MAX frames plus
    // one more exceed an int. Clips can also clash under different names, as action and action1
    // do.
    const std::pair<const char*, std::string> cases[] = {
        {"no clip", File().Ints({0, 0, 0}).End()},
        {"does not fit", File().Ints({-1, 0, 0}).End()},
        {"does not fit", idle().Ints({0, 1}).Name("a").Ints({1, INT_MAX}).End()},
        {"has no frame", File().Ints({1}).Clip("idle", 0).Ints({0, 0}).End()},
        {"more frames", File().Ints({2}).Clip("a", INT_MAX).Clip("b", 1).Ints({0, 0}).End()},
        {"earlier one", File().Ints({2}).Clip("action", 1).Clip("action1", 1).Ints({0, 0}).End()},
        {"earlier one", File().Ints({2}).Clip("spin", 1).Clip("spin", 1).Ints({0, 0}).End()},
        {"belongs to no clip", idle().Ints({1, 1}).Name("e").Ints({0, 0, 0}).End()},
        {"Two events",
         idle().Ints({2, 0}).Name("e").Ints({0, 0, 0}).Name("e").Ints({0, 0, 0}).End()},
        {"more tracks", idle().Ints({0, 1}).Name("a").Ints({2}).Track(0).Track(0).End()},
        {"does not end", File().Ints({1, -1, -1}).End()},
        {"cannot have 16", idle().Ints({0, 0}).End(1, 16)},
        {"cannot have 0", idle().Ints({0, 0}).End(1 << 29, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { RawAnimation::Read("a", c.second); },
                    testing::ThrowsMessage<Platform::FormatError>(testing::HasSubstr(c.first)));
    }

    BakedAnimation baked{{Slide("idle", 2, true)}, {"Head"}};
    baked.Clips[0].Events = {{"step"}};
    const std::string whole = WriteRawAnimation(baked);
    // The file holds a clip, an event and an attachment, so the cut falls within each of them in
    // turn; size 0 is the empty file.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_THROW(RawAnimation::Read("a", whole.substr(0, size)), Platform::FormatError) << size;
    }
}

}  // namespace
}  // namespace QM_AnimationSystem
