#include <gmock/gmock.h>

#include "platform/render/Graphics.h"
#include "platform/render/Png.h"
#include "platform/ui/ScreenLabel.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Label.h"
#include "tests/support/UiTest.h"

namespace Platform::Ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

MATCHER_P(Is, color, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.r, arg.g, arg.b);
    return Distance(Vector3(arg.ToVector()), Vector3(color.ToVector())) < 0.02f;
}

class DrawingTest : public Tests::UiTest {
protected:
    DrawingTest() { Screen::Open(DisplayMode::Offscreen); }
    ~DrawingTest() override { Screen::Close(); }

    /// On black, in the square from (0, 0) to (100, 100).
    SceneObject& Add(std::string_view components, std::string_view children = "") {
        return Build(fmt::format(R"({{"Components": {{
            "RectTransform": {{"Anchor": "BottomLeft", "Size": 100}}, {}}}, "Children": [{}]}})",
                                 components, children),
                     &canvas);
    }

    static std::shared_ptr<Texture> Shoot() {
        RunFrames();
        return Screen::Frame()->Read();
    }

    /// Red all round, four texels wide, and green inside.
    void WriteFramedSprite(std::string_view address) {
        Texture picture(16, 16);
        picture.SetPixels(std::vector(16 * 16, Color::Red));
        picture.SetPixels(4, 4, 8, 8, std::vector(8 * 8, Color::Green));
        WriteAsset(address, Png::Write(picture));
    }

    Transform& canvas =
        Build(R"({"Components": {"Canvas": {}, "Image": {"Tint": "#000000"}}})").GetTransform();
};

TEST_F(DrawingTest, FillsCoverTheirShareFromTheirSide) {
    const struct {
        const char* method;
        Vector2Int filled;
        Vector2Int empty;
    } cases[] = {{"FromLeft", {29, 50}, {30, 50}},   {"FromRight", {70, 50}, {69, 50}},
                 {"FromBottom", {50, 29}, {50, 30}}, {"FromTop", {50, 70}, {50, 69}},
                 {"Clockwise", {99, 36}, {99, 31}},  {"CounterClockwise", {0, 99}, {50, 99}}};
    for (const auto& c : cases) {
        SceneObject& image =
            Add(fmt::format(R"("Image": {{"Fill": "{}", "FillAmount": 0.3}})", c.method));
        const auto frame = Shoot();
        EXPECT_THAT(frame->Pixel(c.filled.x, c.filled.y), Is(Color::White)) << c.method;
        EXPECT_THAT(frame->Pixel(c.empty.x, c.empty.y), Is(Color::Black)) << c.method;
        DestroyNow(image);
    }
}

TEST_F(DrawingTest, BordersKeepTheirWidth) {
    WriteFramedSprite("Assets/Atlases/Test/sliced.png");
    WriteFramedSprite("Assets/Atlases/Test/plain.png");
    WriteAsset("Assets/Atlases/Test/Borders.json", R"({"sliced": 3})");
    auto& image = *Add(R"("Image": {"Sprite": "Test/sliced"})").GetComponent<Image>();
    const auto frame = Shoot();
    EXPECT_THAT(frame->Pixel(0, 50), Is(Color::Red));
    EXPECT_THAT(frame->Pixel(3, 96), Is(Color::Green));

    image.SetSprite(Assets::Load<Sprite>("Assets/Atlases/Test/plain.png"));
    EXPECT_EQ(image.GetSprite(), SpriteAtlas::Load("Test")->Find("plain"));
    EXPECT_THAT(Shoot()->Pixel(15, 50), Is(Color::Red));
}

TEST_F(DrawingTest, ChildrenBlendOverParentsAndInheritFadeAndClip) {
    Add(R"("Image": {"Tint": "#FF0000"})",
        R"({"Components": {"Group": {"Alpha": 0.5, "Clip": true}},
            "Children": [{"Components": {"RectTransform": {"Offset": 50}, "Image": {"Tint": "#0000FF"}}}]})");
    const auto frame = Shoot();
    EXPECT_THAT(frame->Pixel(25, 25), Is(Color::Red));
    EXPECT_THAT(frame->Pixel(99, 99), Is(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(frame->Pixel(100, 99), Is(Color::Black));
}

TEST_F(DrawingTest, TextIsUprightOutlinedAndSharpAtBothSizes) {
    Add(R"("Label": {"Text": "L", "Font": "Bold", "FontSize": 80, "Outline": 4, "OutlineColor": "#FF0000"})");
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(2400, 1080)}) {
        Screen::Resize(size.x, size.y);
        const auto frame = Shoot();
        const float scale = size.y / 720.0f;
        const auto countInRow = [&](int y, auto matches) {
            int count = 0;
            for (int x = 0; x < 100 * scale; ++x) {
                count += matches(frame->Pixel(x, y * scale));
            }
            return count / scale;
        };
        const auto isFace = [](Color color) { return color.g > 0.9f; };
        EXPECT_GT(countInRow(24, isFace), 2 * countInRow(60, isFace));
        EXPECT_GT(countInRow(60, isFace), 8);
        EXPECT_NEAR(countInRow(60, [](Color color) { return color.r > 0.5f && color.g < 0.5f; }), 8,
                    1.5f);
        EXPECT_LE(countInRow(60, [](Color color) { return color.g > 0.1f && color.g < 0.9f; }),
                  2 / scale);
    }
}

TEST_F(DrawingTest, AScreenLabelShowsAtTheTopLeftForOneFrame) {
    const auto cornerIsLit = [] {
        const auto frame = Shoot();
        int lit = 0;
        for (int i = 0; i < 40 * 40; ++i) {
            lit += frame->Pixel(i % 40, Screen::Height() - 1 - i / 40).g > 0.5f;
        }
        return lit > 50;
    };
    ScreenLabel::Show("60 fps", 28);
    EXPECT_TRUE(cornerIsLit());
    EXPECT_FALSE(cornerIsLit());
}

TEST_F(DrawingTest, TwoHundredWidgetsFromSeveralAtlasesTakeOneDrawCall) {
    WriteFramedSprite("Assets/Atlases/A/icon.png");
    WriteFramedSprite("Assets/Atlases/B/icon.png");
    for (int i = 0; i < 100; ++i) {
        InstantiateAsset("Assets/Ui/Widgets/Toggle.json", &canvas)
            .GetComponent<Label>()
            ->SetText("Row");
        Add(fmt::format(
            R"("Group": {{"Clip": true}}, "Heading": {{"Text": "{}"}}, "Image": {{"Sprite": "{}/icon"}})",
            i, "AB"[i % 2]));
    }
    RunFrames(2);
    EXPECT_EQ(Graphics::Stats().DrawCalls, 1);

    WriteFramedSprite("Assets/Loose.png");
    Add(R"("Image": {"Sprite": "Assets/Loose.png", "Tint": "#FF0000"})");
    EXPECT_THAT(Shoot()->Pixel(50, 50), Is(Color::Black));
    EXPECT_EQ(Graphics::Stats().DrawCalls, 2);
}

TEST_F(DrawingTest, WhatCannotBeLoadedIsNamedAndStillShows) {
    WriteAsset("Assets/Atlases/Bad/junk.png", "junk");
    WriteAsset("Assets/Fonts/Junk.ttf", "junk");
    const struct {
        const char* component;
        const char* named;
    } cases[] = {
        {R"("Image": {"Sprite": "Widgets/absent"})", "Widgets/absent"},
        {R"("Image": {"Sprite": "Absent/icon"})", "Absent/icon"},
        {R"("Image": {"Sprite": "Bad/junk"})", "Assets/Atlases/Bad/junk.png"},
        {R"("Image": {"Sprite": "Assets/Absent.png"})", "Assets/Absent.png"},
        {R"("Label": {"Text": "x", "FontSize": 60, "Font": "Absent"})", "Assets/Fonts/Absent.ttf"},
        {R"("Label": {"Text": "x", "FontSize": 60, "Font": "Junk"})", "Assets/Fonts/Junk.ttf"}};
    for (const auto& c : cases) {
        Logged.Clear();
        SceneObject& widget = Add(c.component);
        const auto frame = Shoot();
        float reddest = 0;
        for (int x = 0; x < 100; ++x) {
            reddest = std::max(reddest, frame->Pixel(x, 55).r);
        }
        EXPECT_GT(reddest, 0.9f) << c.component;
        EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr(c.named)));
        DestroyNow(widget);
    }
}

TEST_F(DrawingTest, ASpriteIsFoundOnlyWhereALoadWouldFindItAndTheQuestionLogsNothing) {
    WriteFramedSprite("Assets/Framed.png");
    const struct {
        const char* reference;
        bool exists;
    } cases[] = {{"Widgets/button", true},  {"Assets/Framed.png", true},
                 {"Widgets/absent", false}, {"Absent/icon", false},
                 {"button", false},         {"Assets/Absent.png", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Sprite::Exists(c.reference), c.exists) << c.reference;
    }
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(DrawingTest, AnEllipsisCutsALineThatIsTooLongAtItsRectangle) {
    // The same line twice, the lower one allowed to run on.
    for (const bool ellipsis : {true, false}) {
        Build(fmt::format(R"({{"Components": {{
            "RectTransform": {{"Anchor": "BottomLeft", "Offset": [0, {}], "Size": [100, 40]}},
            "Label": {{"Text": "Far too long for this box", "FontSize": 20, "Wrap": false,
                      "Align": "Left", "Ellipsis": {}}}}}}})",
                          ellipsis ? 100 : 0, ellipsis),
              &canvas);
    }
    const auto frame = Shoot();
    const auto ink = [&](int bottom, int left, int right) {
        int count = 0;
        for (int y = bottom; y < bottom + 40; ++y) {
            for (int x = left; x < right; ++x) {
                count += frame->Pixel(x, y).g > 0.5f;
            }
        }
        return count;
    };
    EXPECT_EQ(ink(100, 100, 400), 0) << "the cut line ran past its edge";
    EXPECT_GT(ink(100, 80, 100), 0) << "the cut line stopped short of its edge";
    EXPECT_GT(ink(0, 100, 400), 0) << "the line without an ellipsis should run on";
}

// With TARNWICK_PICTURES set to a folder, this leaves pictures there to look at.
TEST_F(DrawingTest, TheGalleryDrawsWithoutErrors) {
    Build(Files::Read(GALLERY));
    for (int i = 1; i <= 12; ++i) {
        InstantiateAsset("Assets/Ui/Widgets/Button.json", &Get<Transform>("List/Content"))
            .GetComponent<Label>()
            ->SetText(fmt::format("Level {}", i));
    }
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(2400, 1080)}) {
        Screen::Resize(size.x, size.y);
        RunFrames();
        Click("Motto");
        Press(Key::End);
        Play({MouseMoveEvent{ScreenRectOf("List").Center()}, WheelEvent{{0, -0.7f}}});
        Get<Dropdown>("Difficulty").Open();
        ScreenLabel::Show("16.7 ms (60 fps)", size.y / 50.0f);
        RunFrames();
        if (const std::string folder = Settings::Value("PICTURES"); !folder.empty()) {
            Screen::SaveScreenshot(fmt::format("{}/gallery-{}.png", folder, size.x));
        }
        Get<Dropdown>("Difficulty").Close();
    }
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Platform::Ui
