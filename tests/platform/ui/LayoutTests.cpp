/*
 * Builds small UI trees from JSON, lets frames or direct layout calls place them, and compares the
 * resulting screen rectangles with worked numbers. The `LayoutTest` cases share the static screen
 * size, which starts at 1280 by 720 with y counted upwards from the bottom; one case instead lays
 * out two equal trees by different routes and compares their full descriptions. Later tests go
 * below the tree: one counts how often a `TextBlock` really lays out its text, another checks
 * where `TextLayout` breaks lines.
 */
#include <gmock/gmock.h>

#include "platform/ui/draw/ShapeList.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/Stack.h"
#include "platform/ui/text/TextBlock.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/widgets/Label.h"
#include "tests/support/UiTest.h"

namespace Platform {

// gtest finds this by argument-dependent lookup and prints a failed comparison's rectangles with
// it, so it has to stay outside the unnamed namespace below.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("[{}, {}, {}, {}]", rect.x, rect.y, rect.width, rect.height);
}

namespace Ui {
namespace {

class LayoutTest : public Tests::UiTest {
protected:
    // The screen size outlives a test. Without this reset, a test that resizes would shift the
    // expected numbers of the tests after it.
    ~LayoutTest() override { Screen::Resize(Screen::DefaultWidth, Screen::DefaultHeight); }

    // `children` is the inside of a JSON array, so several boxes are joined by commas. Frames run
    // before the return, so callers can read rectangles at once.
    static Transform& BuildCanvas(std::string_view children) {
        SceneObject& canvas = Build(
            fmt::format(R"({{"Components": {{"Canvas": {{}}}}, "Children": [{}]}})", children));
        RunFrames();
        return canvas.GetTransform();
    }

    // `fields` is pasted between the braces of the RectTransform as it stands; an empty string
    // therefore gives a component with all its defaults.
    static std::string Box(std::string_view name, std::string_view fields) {
        return fmt::format(R"({{"Name": "{}", "Components": {{"RectTransform": {{{}}}}}}})", name,
                           fields);
    }
};

// In the second case the box is centred: (1280 - 100) / 2 = 590 and (720 - 50) / 2 = 335. In the
// fifth the pivot overrides the anchor vertically, so the middle of the box lies on the top edge:
// 720 - 30 = 690. In the last the area is the lower right quarter, 640 by 360 from (640, 0), and
// the margins go left, bottom, right, top: 640 - 1 - 3 = 636 wide and 360 - 2 - 4 = 354 high.
TEST_F(LayoutTest, RectanglesAndTheirCopiesLieWhereTheirFieldsSay) {
    const struct {
        const char* fields;
        Rect expected;
    } cases[] = {
        {"", {0, 0, 1280, 720}},
        {R"("Size": [100, 50])", {590, 335, 100, 50}},
        {R"("Offset": [-10, -20], "Size": 100, "Anchor": "TopRight")", {1170, 600, 100, 100}},
        {R"("Anchor": "Bottom", "Height": 60, "Margin": [20, 10])", {20, 10, 1240, 60}},
        {R"("Anchor": "Top", "Pivot": "Left", "Height": 60)", {0, 690, 1280, 60}},
        {R"("Anchor": [0.25, 0], "Pivot": "Bottom", "Size": 40)", {300, 0, 40, 40}},
        {R"("Area": [0.5, 0, 0.5, 0.5], "Margin": [1, 2, 3, 4])", {641, 2, 636, 354}},
    };
    for (const auto& c : cases) {
        Transform& canvas = BuildCanvas(Box("Box", c.fields));
        EXPECT_EQ(ScreenRectOf("Box"), c.expected) << c.fields;
        // The copy's rectangle is read with no frame run in between, so it has to be right as soon
        // as the copy is made.
        EXPECT_EQ(Instantiate(Get<RectTransform>("Box"), &canvas).ScreenRect(), c.expected)
            << c.fields;
        // Each case uses the name "Box" again, and the lookups go by name, so the old canvas and
        // the copy below it must be gone first.
        DestroyNow(canvas.Owner());
    }
}

TEST_F(LayoutTest, AMovedTransformKeepsItsPlaceAtItsAnchorWhenTheScreenChanges) {
    BuildCanvas(Box("Box", R"("Anchor": "TopRight", "Size": 100)"));
    auto& box = Get<RectTransform>("Box");
    // With this anchor the position is that of the box's top right corner, so the offset is 1260 -
    // 1280 and 700 - 720.
    box.GetTransform().SetPosition({1260, 700, 5});
    EXPECT_EQ(box.Offset(), Vector2(-20, -20));

    // The canvas scales by the smaller ratio, 1080 / 720 = 1.5, not 2400 / 1280. The offset
    // becomes 30 pixels and the side 150, so x is 2400 - 30 - 150 = 2220 and y is 1080 - 30 - 150
    // = 900.
    Screen::Resize(2400, 1080);
    RunFrames(2);
    EXPECT_EQ(box.ScreenRect(), (Rect{2220, 900, 150, 150}));
}

TEST_F(LayoutTest, AnInactiveCopyWakesWhereItWasPut) {
    Transform& canvas = BuildCanvas(Box("Box", R"("Anchor": "BottomLeft", "Size": 10)"));
    auto& prototype = Get<RectTransform>("Box");
    prototype.Owner().SetActive(false);
    RectTransform& copy = Instantiate(prototype, &canvas);
    // The position is set while the copy is still inactive; the layout that follows its waking
    // must take it over rather than put the copy back at its anchor.
    copy.GetTransform().SetPosition({300, 200, 0});
    copy.Owner().SetActive(true);
    RunFrames();
    EXPECT_EQ(copy.ScreenRect(), (Rect{300, 200, 10, 10}));
}

TEST_F(LayoutTest, ACanvasMovedBelowAnotherFillsItsParent) {
    Screen::Resize(2400, 1080);
    BuildCanvas(Box("Layer", R"("Margin": 100)"));
    Transform& page = BuildCanvas(Box("Page", ""));
    // The scale of 1.5 may count only once for the nested canvas. The layer's margin of 100 is 150
    // pixels, which leaves 2400 - 300 = 2100 by 1080 - 300 = 780, and the page fills just that.
    page.SetParent(&Get<Transform>("Layer"), false);
    RunFrames();
    EXPECT_EQ(ScreenRectOf("Page"), (Rect{150, 150, 2100, 780}));
}

// Inside the padding the row is 1240 wide. The fixed child and two gaps leave 1240 - 100 - 20 =
// 1120, so A and B get 560 each and B starts at 20 + 100 + 10 + 560 + 10 = 700. Once the fixed
// child is hidden, its gap goes too: (1240 - 10) / 2 = 615.
TEST_F(LayoutTest, ARowSharesWhatIsLeftAndClosesUpBehindAHiddenChild) {
    BuildCanvas(fmt::format(
        R"({{"Components": {{"Row": {{"Spacing": 10, "Padding": 20}}}}, "Children": [{}, {}, {}]}})",
        Box("Fixed", R"("Size": 100, "Anchor": "Top")"), Box("A", ""), Box("B", "")));
    EXPECT_EQ(ScreenRectOf("Fixed"), (Rect{20, 600, 100, 100}));
    EXPECT_EQ(ScreenRectOf("B"), (Rect{700, 20, 560, 680}));

    SceneObject::Find("Fixed")->SetActive(false);
    RunFrames();
    EXPECT_EQ(ScreenRectOf("A"), (Rect{20, 20, 615, 680}));
}

// Two cells and their gap take 210 of the 250 units and a third would need 320, so C wraps. Two
// rows make the grid 50 + 10 + 50 = 110 high, and as it hangs from the top its lower edge is at
// 720 - 110 = 610.
TEST_F(LayoutTest, AGridWrapsItsCellsAndGrowsWithThem) {
    BuildCanvas(fmt::format(R"({{"Name": "Grid", "Children": [{}, {}, {}], "Components": {{
        "RectTransform": {{"Anchor": "TopLeft", "Width": 250, "FitHeight": true}},
        "Grid": {{"CellSize": [100, 50], "Spacing": 10}}}}}})",
                            Box("A", ""), Box("B", ""), Box("C", "")));
    EXPECT_EQ(ScreenRectOf("Grid"), (Rect{0, 610, 250, 110}));
    EXPECT_EQ(ScreenRectOf("B"), (Rect{110, 670, 100, 50}));
    EXPECT_EQ(ScreenRectOf("C"), (Rect{0, 610, 100, 50}));
}

TEST_F(LayoutTest, ABubbleHugsItsTextUpToItsParentsWidthAndThenGrowsTaller) {
    BuildCanvas(R"({"Components": {"RectTransform": {"Size": [200, 0]}}, "Children": [
        {"Name": "Bubble", "Components": {"RectTransform": {"FitWidth": true, "FitHeight": true},
                                          "Column": {"Padding": 10}},
         "Children": [{"Name": "Text", "Components": {"Label": {"Text": "Hi", "FontSize": 20}}}]}]})");
    EXPECT_LT(ScreenRectOf("Bubble").width, 50);
    // One line at font size 20 is 24 high, and the padding adds 10 above and below.
    EXPECT_NEAR(ScreenRectOf("Bubble").height, 44, 0.01f);

    Get<Label>("Text").SetText("Enemies are coming up the northern lane");
    RunFrames();
    EXPECT_THAT(ScreenRectOf("Bubble").width, testing::AllOf(testing::Gt(150), testing::Le(200)));
    EXPECT_NEAR(ScreenRectOf("Text").height, 3 * 24, 0.01f);
}

/// Every rectangle below, inactive ones too, with exact numbers.
std::string Describe(const Transform& node) {
    std::string text = node.Owner().Name();
    if (const auto* rect = node.GetComponent<RectTransform>()) {
        const Vector3 position = node.LocalPosition();
        // Hexadecimal floats show every bit, so a difference in the last place, or between 0 and
        // -0, makes the texts differ.
        text += fmt::format(" {:a} {:a} {:a} {:a} {:a} {:a}", rect->Size().x, rect->Size().y,
                            rect->Offset().x, rect->Offset().y, position.x, position.y);
    }
    for (const Transform* child : node.Children()) {
        text += "\n" + Describe(*child);
    }
    return text;
}

TEST_F(LayoutTest, LayingOutOnlyWhatChangedGivesWhatLayingOutEverythingGives) {
    const std::string_view tree = R"({"Components": {"RectTransform": {"Size": [400, 300]}},
      "Children": [
        {"Name": "Panel", "Components": {"RectTransform": {"Margin": 10}}, "Children": [
          {"Name": "Bar", "Components": {"RectTransform": {"Size": [36, 8], "Anchor": [0.3, 0.7]}},
           "Children": [
            {"Name": "Fill", "Components": {"RectTransform": {"Margin": 1.5}}}]},
          {"Name": "Bare", "Children": [
            {"Name": "Deep", "Components": {"RectTransform": {"Anchor": "TopLeft", "Size": 20}}}]},
          {"Name": "Note", "Components": {"RectTransform": {"Anchor": "Top", "Width": 120},
                                          "Label": {"Text": "Hi", "FontSize": 20}}}]},
        {"Name": "Row", "Components": {"RectTransform": {"Anchor": "Bottom", "Height": 60},
                                       "Row": {"Spacing": 4}}, "Children": [
          {"Name": "A", "Components": {"RectTransform": {}}},
          {"Name": "B", "Components": {"RectTransform": {"Width": 50}}}]}]})";
    Transform& full = Build(tree).GetTransform();
    Transform& changes = Build(tree).GetTransform();
    // Both trees get the same change before either is laid out, and they are compared after every
    // edit, so a failure belongs to the edit that caused it or to what earlier ones left pending.
    const auto edit = [&](const std::function<void(Transform&)>& change) {
        change(full);
        change(changes);
        LayOutTree(full);
        LayOutChanges(changes);
        EXPECT_EQ(Describe(changes), Describe(full));
    };
    const auto rect = [](Transform& root, std::string_view path) -> RectTransform& {
        return *root.Find(path)->GetComponent<RectTransform>();
    };
    // Each layout takes a move into the offset, so leaving one out would round differently.
    for (int i = 1; i <= 8; ++i) {
        const Vector3 point(static_cast<float>(i) * 37.37f - 101.3f, 7.7f / static_cast<float>(i),
                            0);
        edit([&](Transform& root) { root.Find("Panel/Bar")->SetPosition(point); });
    }
    edit([](Transform& root) { root.Find("Panel/Bar/Fill")->SetLocalPosition({3.3f, -1.1f, 0}); });
    edit([&](Transform& root) { rect(root, "Panel").SetMargin(Edges::All(25)); });
    edit([](Transform& root) {
        SceneObject& bar = root.Find("Panel/Bar")->Owner();
        bar.SetActive(false);
        bar.GetTransform().SetLocalPosition({-7, 9, 0});
    });
    edit([](Transform& root) { root.Find("Panel/Bar")->Owner().SetActive(true); });
    // What changes in an inactive tree, moved among its siblings, waits there until it is active.
    edit([](Transform& root) {
        root.Find("Panel/Bar")->Owner().SetActive(false);
        root.Find("Panel/Bar/Fill")->SetLocalPosition({2, 2, 0});
        root.Find("Panel/Bar")->SetAsLastSibling();
    });
    edit([](Transform& root) { root.Find("Panel/Bar")->Owner().SetActive(true); });
    edit([&](Transform& root) { rect(root, "Panel/Note").SetFitHeight(true); });
    edit([](Transform& root) {
        root.Find("Panel/Note")->GetComponent<Label>()->SetText("Enemies up the northern lane");
    });
    edit([](Transform& root) { root.Find("Panel/Bare/Deep")->SetLocalPosition({5, 5, 0}); });
    edit([&](Transform& root) { rect(root, "Row/A").IgnoreLayout = true; });
    // The negative zero is deliberate input: `Describe` writes its sign, so both routes must treat
    // it alike.
    edit([&](Transform& root) { rect(root, "Row/B").SetOffset({-0.0f, 5}); });
    edit([](Transform& root) { root.Find("Panel")->Owner().AddComponent<Column>(); });
    // Only the component goes. The node stays, now without a rectangle of its own, and the next
    // edit still finds "Fill" below it.
    edit([&](Transform& root) { DestroyNow(rect(root, "Panel/Bar")); });
    edit([](Transform& root) { root.Find("Panel/Bar/Fill")->SetParent(root.Find("Row")); });
}

TEST_F(LayoutTest, ATextIsLaidOutOnceForEachChangeHoweverOftenItIsMeasuredAndDrawn) {
    std::string text;
    for (int i = 0; i < 50; ++i) {
        text += "Enemies are coming up the northern lane. ";
    }
    TextBlock block;
    block.SetText(text);
    TextStyle style;
    style.FontSize = 20;
    ShapeList list;
    // A layout pass measures a text at what its parent offers and places it in what is left.
    const auto frame = [&] {
        block.Measure(style, 200);
        block.Measure(style, 180);
        // Drawing at a width of 200 reuses the layout from the first measurement, although another
        // width was measured in between; keeping only the latest would lay the text out again in
        // every frame.
        block.Draw(list, style, {0, 0, 200, 2000}, Color(1));
        list.Clear();
    };
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(block.LayoutsMade(), 3u) << "unwrapped, then at each of two widths";
    // Setting an equal text must keep the layouts. The changed text below drops them, and the same
    // three are made anew, which gives 6.
    block.SetText(text);
    frame();
    EXPECT_EQ(block.LayoutsMade(), 3u);
    block.SetText(text + "!");
    frame();
    EXPECT_EQ(block.LayoutsMade(), 6u);

    // From 40 down to 10 are 28 sizes of 5% steps; halving tries five or six of them.
    style.FontSize = 40;
    style.ShrinkTo = 10;
    const size_t before = block.LayoutsMade();
    // The limit holds for all ten draws together, so the size found by the first has to be
    // remembered for the rest.
    for (int i = 0; i < 10; ++i) {
        block.Draw(list, style, {0, 0, 200, 300}, Color(1));
        list.Clear();
    }
    EXPECT_LE(block.LayoutsMade() - before, 6u);
}

// The width holds five characters. Blanks at a break vanish, but those that open the text stay and
// take up room. A word too long for a line first moves to a new one and is cut there: "bcdefghi"
// gives "bcdef" and "ghi". "\r\n" is one break, an empty text still has one line, and a stray byte
// or a cut-off sequence becomes one U+FFFD.
TEST(TextLayout, BreaksAtBlanksThenInsideWordsAndSurvivesBadBytes) {
    Font boxes;
    const float fiveWide = 5 * boxes.Advance('x');
    const struct {
        const char* text;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"", {U""}},
        {"ab cd ef", {U"ab cd", U"ef"}},
        {"abcde   fg", {U"abcde", U"fg"}},
        {"a bcdefghi", {U"a", U"bcdef", U"ghi"}},
        {"  abcdef", {U"  abc", U"def"}},
        {"a\r\n\nb", {U"a", U"", U"b"}},
        {"é€\xff😀\xe2", {U"é€\uFFFD😀\uFFFD"}},
    };
    for (const auto& c : cases) {
        const TextLayout layout(boxes, c.text, fiveWide);
        std::vector<std::u32string> lines;
        for (const TextLayout::Line& line : layout.Lines()) {
            lines.emplace_back();
            for (const TextLayout::Character& character : line.Characters) {
                lines.back() += character.Code;
            }
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

}  // namespace
}  // namespace Ui
}  // namespace Platform
