/*
 * Runs the baker on small descriptions written to temporary folders and checks the files it makes
 * or the complaint it gives. The Baking fixture writes a source, bakes it and reads the output
 * back through the platform's own readers. The Job tests cover how a source finds, merges and
 * limits the files it includes. One test starts the baker as a process of its own, to see its exit
 * status and what it prints. Expected positions, pitches and counts are worked out by hand from
 * the descriptions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "animation/models/RawAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Process.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Png.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/baker/Receipt.h"
#include "tools/baker/Recipes.h"
#include "tools/baker/models/Rig.h"

namespace Baker {
namespace {

namespace Files = Platform::Files;
using testing::HasSubstr;

class Baking : public testing::Test {
protected:
    // The middle of the source's name chooses the recipe, as in "M.model.json", and what is made
    // is named after the first part. Errors of the recipe are thrown to the caller.
    Job Run(const std::string& source, std::string_view text) const {
        Sources.Write(source, text);
        Job job(Sources.Path(), Generated.Path(), source);
        Bake(job);
        return job;
    }

    std::string Output(const std::string& name) const {
        return Files::Read(Generated.Path() / name);
    }

    // Takes the members of a JSON object without its braces, since they are pasted in behind the
    // palette.
    Platform::MeshData MeshOf(const std::string& members) const {
        Run("M.model.json", R"({"Palette": {"Red": "#FF0000"}, )" + members + "}");
        return Platform::MeshFile::Read(Output("M.mesh"));
    }

    Tests::TemporaryFolder Sources;
    Tests::TemporaryFolder Generated;
};

TEST_F(Baking, SolidsFaceOutwardsAlsoWhenMirrored) {
    // Each text is the value of "Shape", with any further members of the part behind it.
    for (const std::string shape :
         {R"("Box")", R"("Box", "Taper": [0.5, 1])", R"("Tube", "Taper": 0)", R"("Ball")",
          R"("Lathe", "Points": [[0, -1], [1, 0], [0.5, 1]])"}) {
        const auto mesh =
            MeshOf(R"("Parts": [{"Paint": "Red", "At": [5, 0, 0], "Mirror": true, "Shape": )" +
                   shape + "}]");
        for (size_t i = 0; i < mesh.Positions.size(); ++i) {
            // The part and its mirror image stand at 5 and -5, so the sign of x tells which centre
            // a vertex belongs to. The shapes bulge outwards all round, hence a normal that points
            // towards the centre is a wrong one.
            const Vector3 center(mesh.Positions[i].x > 0 ? 5 : -5, 0, 0);
            ASSERT_GT(Platform::Dot(mesh.Normals[i], mesh.Positions[i] - center), 0) << shape;
        }
    }
}

TEST_F(Baking, AMirroredPartGoesToTheOtherSidesBone) {
    const auto mesh = MeshOf(R"("Bones": {"LeftArm": {}, "RightArm": {}}, "Clips": {"idle": {}},
        "Parts": [{"Paint": "Red", "Bone": "RightArm", "At": [2, 0, 0], "Mirror": true}])");
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        // The part is given to RightArm, bone 2, at positive x; its image at negative x must
        // belong to LeftArm, bone 1.
        EXPECT_EQ(mesh.Data0[i].x, mesh.Positions[i].x < 0 ? 1 : 2);
    }
    EXPECT_NO_THROW(QM_AnimationSystem::RawAnimation::Read("M", Output("M.bytes")));
}

TEST(Rig, AttachmentsFollowTheirBonesAroundScaledPivots) {
    // The child sorts before its parent.
    const auto source = Platform::FromValue<ModelSource>(Platform::Value::FromJson(Json::parse(R"({
        "Scale": 2,
        "Bones": {"Arm": {"On": "Body", "At": [0, 1, 0]}, "Body": {}},
        "Attachments": {"hand": {"On": "Arm", "At": [0, 1, 1]}},
        "Clips": {"attack": {"Seconds": 1, "Tracks": {
            "Body": {"Move": [0, [0, 3, 0]], "Steady": true},
            "Arm": {"Times": [0, 0.1, 0.5], "Turn": [0, 0, [0, 90, 0]]}}}}})")));
    const auto frames = Rig(source).Animate().Clips.at(0).Frames;

    // Thirty frames a second, with both the first and the last of the one second included.
    ASSERT_EQ(frames.size(), 31u);
    // The scale doubles all lengths. At frame 3, 0.1 seconds in, the body has risen 3 * 0.1 * 2 =
    // 0.6 and the arm has not begun to turn. By frame 15 the rise is 3, and the quarter turn about
    // the arm's pivot has carried the hand from z = 2 to x = 2. Frame 30 keeps that turn, as the
    // arm has no later key, and has risen 6.
    const std::pair<int, Vector3> expected[] = {
        {0, {0, 2, 2}}, {3, {0, 2.6f, 2}}, {15, {2, 5, 0}}, {30, {2, 8, 0}}};
    for (const auto& [frame, position] : expected) {
        EXPECT_LT(Platform::Distance(Platform::PositionOf(frames[frame].Attachments[0]), position),
                  1e-4f)
            << frame;
    }
}

TEST_F(Baking, SheetFramesRunFromTheTopLeft) {
    Run("Fx/S.sheet.json", R"({"Cell": 16, "Grid": 2, "Material": {"Properties": {"_Size": 3}},
        "Layers": [{"Radius": [0.5], "Colors": ["#FF0000", "#00FF00", "#0000FF", "#00000000"]}]})");
    const auto sheet = Platform::Png::Read(Output("Fx/S.png"));
    // The sheet is 32 pixels a side and y counts upwards, so the first frame, at the top left, has
    // its centre at (8, 24).
    EXPECT_EQ(sheet->Pixel(8, 24), Color::Red);
    EXPECT_EQ(sheet->Pixel(24, 24), Color::Green);
    EXPECT_EQ(sheet->Pixel(8, 8), Color::Blue);
    EXPECT_EQ(sheet->Pixel(24, 8).a, 0);
    // Outside the disc the pixel is clear but still red; a clear black would darken the rim when
    // the texture is filtered.
    EXPECT_EQ(sheet->Pixel(1, 24), Color::Red.WithAlpha(0));

    const Json properties = Json::parse(Output("Fx/S.mat"))["Properties"];
    EXPECT_EQ(properties["_MainTex"], "Assets/Fx/S.png");
    EXPECT_EQ(properties["_Size"], 3);
}

TEST_F(Baking, NotesHaveTheirPitchAndLengthAndALoopRingsOnIntoItsStart) {
    // Four steps of half a second: a rest, A4, the same note held, and Bb5. The bar line takes no
    // time.
    Run("T.sound.json", R"({"Step": 0.5, "Loops": true, "Volume": 0.5, "Voices": {
        "Tone": {"Harmonics": [1], "Release": 0.2, "Notes": [". A4 - | Bb5"]}}})");
    const auto clip = Platform::AudioClip::Decode(Output("T.wav"));
    const auto cyclesBetween = [&](double from, double to) {
        int cycles = 0;
        // Starts one sample late, so that the sample before it exists even when from is 0. Only
        // the upward crossings are counted, one to a cycle; silence has none.
        for (int i = from * clip.SampleRate + 1; i < to * clip.SampleRate; ++i) {
            cycles += clip.Samples[i - 1] < 0 && clip.Samples[i] >= 0;
        }
        return cycles;
    };
    ASSERT_EQ(clip.Length(), 2);
    // Bb5 is about 932 Hz. Its release of 0.2 seconds runs past the end of the loop and is heard
    // over the opening rest, 93 cycles in the first tenth of a second.
    EXPECT_NEAR(cyclesBetween(0, 0.1), 93, 1);
    // By now the release is over and the rest is silent.
    EXPECT_EQ(cyclesBetween(0.25, 0.5), 0);
    EXPECT_NEAR(cyclesBetween(0.5, 1.5), 440, 1);
    EXPECT_NEAR(cyclesBetween(1.75, 2), 233, 1);
    // Half of the 16-bit range, for a volume of 0.5.
    EXPECT_LE(std::ranges::max(clip.Samples), 16384);
}

TEST_F(Baking, TheReceiptNamesIncludesAndClearsWhatIsNoLongerMade) {
    const Path base = Sources.Write(
        "Shared/Base.json", R"({"Palette": {"Red": "#FF0000"}, "Parts": [{"Paint": "Red"}]})");
    const Path receipt = Generated.Path() / "receipt";
    const auto bake = [&](const std::string& members) {
        WriteReceipt(Run("M.model.json", R"({"Include": ["Shared/Base.json"], )" + members + "}"),
                     Generated.Path(), receipt);
    };

    bake(R"("Clips": {"idle": {}})");
    EXPECT_THAT(Output("receipt.d"), HasSubstr(base.string()));
    // The list has one output to a line, and the next bake relies on it to know what was made
    // before.
    EXPECT_EQ(Output("receipt"), "M.asset\nM.bytes\nM.mesh\n");

    bake(R"("Parts": [{"Paint": "Red"}])");
    // Without clips there is no animation to make, so the file left by the first bake has to go.
    EXPECT_FALSE(Files::Exists(Generated.Path() / "M.bytes"));
    // The included part and the model's own are both kept: two boxes of six faces with four
    // vertices each.
    EXPECT_EQ(Platform::MeshFile::Read(Output("M.mesh")).Positions.size(), 2 * 24u);
}

TEST(Job, ReadsEachFileFromTheFirstRootThatHasIt) {
    // The overlay's level includes its world's look, of which only one part is its own.
    const Tests::TemporaryFolder overlay;
    const Tests::TemporaryFolder shipped;
    shipped.Write("World/Look.json", R"({"Include": ["Base.json"], "Sky": "grey"})");
    shipped.Write("World/Base.json", R"({"Sea": "green", "Sky": "blue"})");
    overlay.Write("World/Base.json", R"({"Sea": "teal"})");
    overlay.Write("World/Mine/Level.map.json", R"({"Include": ["../Look.json"], "Sun": 1})");
    Job job(overlay.Path(), overlay.Path(), "World/Mine/Level.map.json", {shipped.Path()});

    // Look.json is found only in the shipped folder, yet the Base.json it includes comes from the
    // overlay, which is searched first: hence "teal". "Sky" is from Look.json, as a file overrides
    // what it includes.
    EXPECT_EQ(job.Source(), Json::parse(R"({"Sea": "teal", "Sky": "grey", "Sun": 1})"));
    EXPECT_TRUE(job.Inputs().contains(shipped.Path() / "World/Look.json"));
    // Names are taken from the folder of the source, World/Mine, so three steps up leave the root.
    EXPECT_THAT([&] { job.Read("../../../Outside.json"); },
                testing::ThrowsMessage<Platform::Error>(HasSubstr("outside the source roots")));
    // An absolute path is refused even where it points into one of the roots.
    EXPECT_THAT([&] { job.Read(shipped.Path() / "World/Base.json"); },
                testing::ThrowsMessage<Platform::Error>(HasSubstr("outside the source roots")));
    EXPECT_THAT([&] { job.Read("Missing.json"); },
                testing::ThrowsMessage<Platform::Error>(HasSubstr("World/Mine/Missing.json")));
    // Refused by its size, before the baker reads it: a sparse file costs the disk nothing.
    overlay.Write("World/Mine/Huge.json", "{}");
    // One byte more than 16 MB, which is 16777216.
    std::filesystem::resize_file(overlay.Path() / "World/Mine/Huge.json", (16 << 20) + 1);
    EXPECT_THAT([&] { job.Read("Huge.json"); },
                testing::ThrowsMessage<Platform::Error>(
                    HasSubstr("World/Mine/Huge.json is 16777217 bytes, but a file that the baker "
                              "reads is at most 16 MB")));
}

TEST(Job, CountsEveryFileThatASourceReadsAgainstOneBoundForAllItsIncludes) {
    // The level itself counts as a file read, and a file that is named again is counted again.
    const Tests::TemporaryFolder folder;
    // Each names the next twice: ten deep is 1,023 reads of fewer than a kilobyte in all.
    for (int i = 1; i < 10; ++i) {
        folder.Write(fmt::format("L/Deep/{}.json", i),
                     fmt::format(R"({{"Include": ["{0}.json", "{0}.json"]}})", i + 1));
    }
    folder.Write("L/Deep/10.json", R"({"Seed": 1})");
    folder.Write("L/Small.json", R"({"Seed": 2})");
    // A little over 12 MB: one is within the 16 MB of a single file and two within the 32 MB of a
    // source, but three come to 36 MB.
    const std::string padded = R"({"Pad": ")" + std::string(12 << 20, 'x') + R"("})";
    for (const char* name : {"A", "B", "C"}) {
        folder.Write(fmt::format("L/{}.json", name), padded);
    }
    const std::string three = R"({"Include": ["A.json", "B.json", "C.json"]})";
    // Builds a source that includes the same file the given number of times. With 255 includes and
    // the source itself the count is 256, just at the bound.
    const auto includes = [](const std::string& name, int times) {
        std::string list;
        for (int i = 0; i < times; ++i) {
            list += fmt::format("{}\"{}\"", i > 0 ? ", " : "", name);
        }
        return fmt::format(R"({{"Include": [{}]}})", list);
    };
    const struct {
        const char* name;
        std::string map;
        /// Empty when the map is read.
        std::string refusal;
    } cases[] = {
        {"Doubling", R"({"Include": ["Deep/1.json"]})",
         "L/Deep/10.json would be file 257 read for it, but a source with all that it includes "
         "reads at most 256 files"},
        {"AtTheBound", includes("Small.json", 255), ""},
        {"PastTheBound", includes("Small.json", 256), "L/Small.json would be file 257 read for it"},
        // Each within the bound of a file, but not all three together.
        {"Bytes", three,
         fmt::format("L/C.json would make {} bytes read for it, but a source with all that it "
                     "includes reads at most 32 MB",
                     three.size() + 3 * padded.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("L/Level.map.json", c.map);
        // A new job for each case, so that its counts start from nothing.
        Job job(folder.Path(), folder.Path() / "baked", "L/Level.map.json");
        if (c.refusal.empty()) {
            EXPECT_EQ(job.Source()["Seed"], 2);
        } else {
            // Once only: the count goes on over every read of the job.
            try {
                job.Source();
                // Reached only if the source was read after all, which is a failure here.
                ADD_FAILURE() << "read";
            } catch (const Platform::Error& error) {
                EXPECT_THAT(error.what(), HasSubstr(c.refusal));
            }
        }
    }
}

TEST(Baker, AFileNamedFromOutsideTheRootsIsRefusedAndNothingOfItIsQuoted) {
    // The baker that the game starts on a level pack, with what an error would quote of the file.
    const Tests::TemporaryFolder outside;
    // Not JSON, so a parser that got hold of it would quote its first letter in the error.
    outside.Write("Secret.json", "Secret");
    const Tests::TemporaryFolder pack;
    // By its name the link lies inside the pack; only following it shows that it leads out.
    std::filesystem::create_symlink(outside.Path() / "Secret.json", pack.Path() / "Link.json");
    // Opening a pipe that nobody writes to blocks, so a baker that opened it before looking at its
    // kind would hang this test.
    ASSERT_EQ(mkfifo((pack.Path() / "Pipe.json").c_str(), 0600), 0);
    // Without the extension, as the cases add their own and the baker itself adds ".tileset.json"
    // to the name of a tile set.
    const std::string secret = (outside.Path() / "Secret").string();
    const struct {
        std::string Map;
        std::string Complaint;
    } cases[] = {
        {R"({"Include": [")" + secret + R"(.json"]})",
         "L/Level.map.json: \"Include\" names \"" + secret + ".json\", which lies outside"},
        {R"({"Include": ["../../Secret.json"]})",
         "L/Level.map.json: \"Include\" names \"../../Secret.json\", which lies outside"},
        {R"({"TileSets": [")" + secret + R"("]})", "L/Level.map.json: \"TileSets\" names \"" +
                                                       secret +
                                                       ".tileset.json\", which lies outside"},
        // A control character would otherwise end the line, or reach the terminal, there.
        {R"({"Include": ["\u0000\u001b[2J/etc/passwd"]})",
         "L/Level.map.json: \"Include\" names \"\\u0000\\u001b[2J/etc/passwd\", which lies "
         "outside"},
        {R"({"Include": ["../Link.json"]})", "Link.json leads out of"},
        // Said as what it is, rather than taken for a file that is missing.
        {R"({"Include": ["../Pipe.json"]})", "Pipe.json: it is not a regular file"},
    };
    for (const auto& c : cases) {
        pack.Write("L/Level.map.json", c.Map);
        const auto baked = Platform::Process::Run(
            TARNWICK_BAKER,
            {pack.Path().string(), (pack.Path() / "baked").string(), "L/Level.map.json"});
        // An orderly refusal exits with 1; a crash would give some other status.
        EXPECT_EQ(baked.Status, 1) << c.Map;
        EXPECT_THAT(baked.Output, HasSubstr(c.Complaint));
        // The complaint may name the file but must not show what is in it.
        EXPECT_THAT(baked.Output, testing::Not(HasSubstr("'S'"))) << "its first byte";
    }
}

TEST_F(Baking, AFaultyDescriptionSaysWhatAndWhere) {
    // The texts are matched as parts of the message, so each case asks only for the words that
    // locate the mistake. The two voices that are to loop differ in length, three steps against
    // two, and the complaint has to name the one that is short.
    const struct {
        const char* Kind;
        const char* Text;
        const char* Message;
    } cases[] = {
        {"cake", "{}", "no recipe for \"cake\""},
        {"model", R"({"Include": ["X.model.json"]})", "includes itself"},
        {"model", R"({"Parts": [{"Sise": 1}]})", "Sise"},
        {"model", R"({"Parts": [{"Paint": "Pink"}]})", "Parts[0]: the palette has no \"Pink\""},
        {"model", R"({"Bones": {"A": {"On": "B"}, "B": {"On": "A"}}})", "\"A\" does not hang"},
        {"model", R"({"Clips": {"die": {"Tracks": {"Tail": {}}}}})", "die: there is no bone"},
        {"model",
         R"({"Clips": {"die": {"Tracks": {"Root": {"Times": [0, 1], "Move": [0, 1, 2]}}}}})",
         "one to a key"},
        {"sheet", R"({"Layers": []})", "needs a layer"},
        {"sound", R"({"Voices": {"A": {"Notes": ["H4"]}}})", "\"H4\" is no note"},
        {"sound",
         R"({"Loops": true, "Voices": {"A": {"Notes": ["A4 - -"]}, "B": {"Notes": ["A4 ."]}}})",
         "\"B\" has 1 notes in 2 steps"},
        {"sound", "{}", "silent"},
        {"crowd", R"({"Roads": 1, "OnOnePoint": -1})", "\"OnOnePoint\" is 0 or more"},
    };
    for (const auto& c : cases) {
        // Run is called within the matcher, because the error is thrown while it bakes. The name
        // is made from the kind, so "cake" asks for a recipe that does not exist, and the model
        // that includes "X.model.json" names itself.
        EXPECT_THAT([&] { Run(std::string("X.") + c.Kind + ".json", c.Text); },
                    testing::ThrowsMessage<Platform::Error>(HasSubstr(c.Message)))
            << c.Text;
    }
}

}  // namespace
}  // namespace Baker
