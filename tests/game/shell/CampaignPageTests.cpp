#include <numeric>

#include "platform/assets/Assets.h"
#include "platform/render/Screen.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ScrollView.h"
#include "tests/game/shell/MenuTest.h"

namespace QELM::TarnWick {
namespace {

using Platform::Rect;

/// The home page with a campaign laid over the shipped one. Levels 1 and 2 are the shipped ones;
/// the others are a level maker's, with no picture and a title that is no translation key.
class CampaignOverlay : public MenuTest {
protected:
    static std::string PathOf(int number) { return fmt::format("Level{:02}", number); }

    static std::string TitleOf(int number) {
        return number == 1   ? "The Coast Road"
               : number == 2 ? "Night of the Ogre"
                             : fmt::format("Cove number {}", number);
    }

    void WriteCampaign(const std::vector<int>& numbers) const {
        std::string list;
        for (const int number : numbers) {
            const std::string name =
                number <= 2 ? "Campaign/World02/" + PathOf(number) : TitleOf(number);
            list += fmt::format(R"({}{{"path": "{}", "displayName": "{}"}})",
                                list.empty() ? "" : ", ", PathOf(number), name);
        }
        WriteAsset(
            "Assets/Bundles/Data/Campaign.json",
            fmt::format(R"({{"worlds": [{{"path": "Campaign/World02", "levels": [{}]}}]}})", list));
    }

    /// The level cards or rows of the page, in their order.
    static std::vector<Ui::RectTransform*> Cards() {
        std::vector<Ui::RectTransform*> cards;
        for (const char* shelf : {"HomePage/Campaign/Levels", "HomePage/Campaign/List/Rows"}) {
            if (const SceneObject* object = SceneObject::Find(shelf)) {
                for (const Transform* child : object->GetTransform().Children()) {
                    if (child->Owner().ActiveSelf()) {
                        cards.push_back(child->GetComponent<Ui::RectTransform>());
                    }
                }
            }
        }
        return cards;
    }

    template <typename T>
    static T& PartOf(const Ui::RectTransform& card, std::string_view part) {
        return *card.GetTransform().Find(part)->GetComponent<T>();
    }
};

class CampaignPage : public CampaignOverlay, public testing::WithParamInterface<int> {};

bool LiesInside(const Rect& inner, const Rect& outer) {
    constexpr float Slack = 0.5f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.Max().x <= outer.Max().x + Slack && inner.Max().y <= outer.Max().y + Slack;
}

bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

std::string DescribeRect(const Rect& rect) {
    return fmt::format("({}, {}) {} x {}", rect.x, rect.y, rect.width, rect.height);
}

TEST_P(CampaignPage, ShowsACardForEachLevelInsideThePanelAndApartFromTheOthers) {
    const int levels = GetParam();
    std::vector<int> numbers(levels);
    std::iota(numbers.begin(), numbers.end(), 1);
    WriteCampaign(numbers);
    StartAtHome();

    const std::vector<Ui::RectTransform*> cards = Cards();
    ASSERT_EQ(std::ssize(cards), levels);
    // A list too long for the panel scrolls; what is in view stays inside the panel's frame.
    const Rect panel = ScreenRectOf("HomePage/Campaign");
    const bool listed = SceneObject::Find("HomePage/Campaign/List") != nullptr;
    const Rect window = listed ? ScreenRectOf("HomePage/Campaign/List") : panel;
    for (int i = 0; i < levels; ++i) {
        const Rect card = cards[i]->ScreenRect();
        SCOPED_TRACE(fmt::format("level {} of {} at {}", i + 1, levels, DescribeRect(card)));
        EXPECT_EQ(cards[i]->Owner().Name(), PathOf(i + 1)) << "out of order";
        EXPECT_TRUE(card.x >= panel.x && card.Max().x <= panel.Max().x);
        for (const char* part : {"Picture", "Number", "Name", "About", "Stars", "Play"}) {
            const Rect inPart = PartOf<Ui::RectTransform>(*cards[i], part).ScreenRect();
            EXPECT_TRUE(LiesInside(inPart, card)) << part << " at " << DescribeRect(inPart);
        }
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(RectsOverlap(card, cards[j]->ScreenRect())) << "overlaps level " << j + 1;
        }
        EXPECT_EQ(PartOf<Ui::Label>(*cards[i], "Name").Text(), TitleOf(i + 1));
    }
    const auto inView = [&](const Ui::RectTransform* card) {
        return LiesInside(card->ScreenRect(), window);
    };
    EXPECT_EQ(std::ranges::count_if(cards, inView), std::min(levels, 5))
        << "the panel has room for five rows";
    EXPECT_TRUE(LiesInside(window, panel));
    if (listed) {
        Get<Ui::ScrollView>("HomePage/Campaign/List").ScrollBy({0, 10000});
        RunFrames();
        EXPECT_TRUE(inView(cards.back())) << "the end of the list does not come into view";
    }
    EXPECT_EQ(std::ssize(Logged.Warnings()), std::max(levels - 2, 0)) << "one for each picture";
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, CampaignPage, testing::Values(1, 2, 3, 5, 7));

TEST_F(CampaignOverlay, ALevelWithoutAPictureIsNamedInAWarningAndShowsAPlainFrameAndItsTitle) {
    WriteCampaign({1, 3});
    StartAtHome();
    const auto& card = Get<Ui::RectTransform>("HomePage/Campaign/Levels/Level03");
    EXPECT_EQ(PartOf<Ui::Label>(card, "Name").Text(), TitleOf(3));
    EXPECT_EQ(PartOf<Ui::Image>(card, "Picture").GetSprite()->Name(), "no_picture");
    EXPECT_EQ(Get<Ui::Image>("HomePage/Campaign/Levels/Level01/Picture").GetSprite()->Name(),
              "Campaign.World02.Level01");
    EXPECT_THAT(Logged.Warnings(),
                testing::ElementsAre(testing::AllOf(
                    testing::HasSubstr("Campaign/World02/Level03"),
                    testing::HasSubstr("Atlases/Menu/Campaign.World02.Level03.png"))));
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(CampaignOverlay, TwoWorldsLevelsOfOneNameHaveCardsOfTheirOwn) {
    // The level maker's world comes first, so that its level is open and shows its line.
    WriteAsset("Assets/Bundles/Data/Campaign.json", R"({"worlds": [
        {"path": "Campaign/World03", "levels": [{"path": "Level01", "displayName": "Mine"}]},
        {"path": "Campaign/World02", "levels": [{"path": "Level01", "displayName": "Shipped"}]}]})");
    WriteAsset("Assets/Bundles/Data/Localization/English/Menus.json",
               Platform::Assets::ReadBytes("Assets/Bundles/Data/Localization/English/Menus.json")
                   .replace(0, 1, R"({"ui/level/Campaign/World03/Level01": "My own cove.",)"));
    StartAtHome();
    const std::vector<Ui::RectTransform*> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    const auto pictureOf = [&](int card) {
        return PartOf<Ui::Image>(*cards[card], "Picture").GetSprite()->Name();
    };
    EXPECT_EQ(pictureOf(0), "no_picture");
    EXPECT_EQ(PartOf<Ui::Label>(*cards[0], "About").Text(), "My own cove.");
    EXPECT_EQ(pictureOf(1), "Campaign.World02.Level01");
    EXPECT_THAT(Logged.Warnings(),
                testing::ElementsAre(testing::AllOf(
                    testing::HasSubstr("Campaign/World03/Level01"),
                    testing::HasSubstr("Atlases/Menu/Campaign.World03.Level01.png"))));
}

/// How a level maker may name a level: in plain words, or not at all.
class PauseMenuTitle : public CampaignOverlay,
                       public testing::WithParamInterface<std::pair<std::string, std::string>> {};
INSTANTIATE_TEST_SUITE_P(
    Names, PauseMenuTitle,
    testing::Values(std::pair<std::string, std::string>{R"(, "displayName": "Cove of my own")",
                                                        "Cove of my own"},
                    std::pair<std::string, std::string>{"", "Level02"}));

TEST_P(PauseMenuTitle, NamesTheLevelAsItsCardDoes) {
    const auto [entry, title] = GetParam();
    WriteAsset("Assets/Bundles/Data/Campaign.json",
               fmt::format(R"({{"worlds": [{{"path": "Campaign/World02",
        "levels": [{{"path": "Level02"{}}}]}}]}})",
                           entry));
    StartAtHome();
    EXPECT_EQ(TextOf("HomePage/Campaign/Levels/Level02/Name"), title);
    StartBattle(ScreenRectOf("HomePage/Campaign/Levels/Level02/Play").Center());
    SceneObject::FindComponent<Engine::UiManager>()->Pause();
    RunSeconds(1);
    EXPECT_EQ(TextOf("Hud/PauseMenu/Frame/frame_bar/text"), title);
}

TEST_F(CampaignOverlay, TheLoadingPageSaysWhyALevelCouldNotBeLoaded) {
    WriteAsset("Assets/Bundles/Data/Campaign.json", R"({"worlds": [{"path": "Campaign/World02",
        "levels": [{"path": "Nowhere", "displayName": "Broken Cove"}]}]})");
    StartAtHome();
    Click(ScreenRectOf("HomePage/Campaign/Levels/Nowhere/Play").Center());
    ASSERT_TRUE(RunUntil(
        [] {
            return SceneObject::Find("LoadingPage/Reason") != nullptr &&
                   !TextOf("LoadingPage/Reason").empty();
        },
        200));
    EXPECT_EQ(TextOf("LoadingPage/LoadingBar/Text"), "This level could not be loaded");
    EXPECT_EQ(TextOf("LoadingPage/Reason"), "There is no level \"Campaign/World02/Nowhere\".");
}

/// A window that the player has given another shape than the game's.
class OddScreen : public MenuTest, public testing::WithParamInterface<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(Shapes, OddScreen,
                         testing::Values(std::pair{700, 700}, std::pair{1600, 600},
                                         std::pair{1280, 720}));

TEST_P(OddScreen, TheHomePagesPictureReachesEveryEdgeAndTheTopBarStandsOnIt) {
    const auto [width, height] = GetParam();
    Platform::Screen::Open(Platform::DisplayMode::Offscreen, width, height);
    const std::unique_ptr<void, void (*)(void*)> closing(this,
                                                         [](void*) { Platform::Screen::Close(); });
    StartAtHome();
    RunFrames();
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (const char* part : {"Gold", "Stars", "Title", "Music", "Sound"}) {
        EXPECT_TRUE(LiesInside(ScreenRectOf(fmt::format("HomePage/{}", part)), screen))
            << part << " at " << DescribeRect(ScreenRectOf(fmt::format("HomePage/{}", part)));
    }
    // No black bar: the picture behind the menu shows in every corner and beside the top bar.
    const std::shared_ptr<Platform::Texture> frame = Platform::Screen::Frame()->Read();
    for (const auto& [x, y] : {std::pair{1, 1},
                               {width - 2, 1},
                               {1, height - 2},
                               {width - 2, height - 2},
                               {width / 2, height - 2}}) {
        const Platform::Color pixel = frame->Pixel(x, y);
        EXPECT_GT(pixel.r + pixel.g + pixel.b, 0.3f) << x << ", " << y;
    }
}

/// The bytes of a picture file that says it is so large, and holds no pixels.
std::string PngHeaderOfSize(uint32_t width, uint32_t height) {
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header += static_cast<char>(side >> shift & 0xFF);
        }
    }
    return header + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST_F(CampaignOverlay, APictureThatCannotBeReadIsTakenForNoneAndNoCheckerboardIsDrawn) {
    Platform::Screen::Open(Platform::DisplayMode::Offscreen);
    const std::unique_ptr<void, void (*)(void*)> closing(this,
                                                         [](void*) { Platform::Screen::Close(); });
    WriteCampaign({3, 4});
    // The start of a JPEG file, which the decoder would take but a PNG reader does not.
    WriteAsset("Assets/Atlases/Menu/Campaign.World02.Level03.png",
               std::string("\xFF\xD8\xFF\xC0\0\x11\x08\0\x10\0\x10\x03\x01\x22\0\x02\x11\x01\x03"
                           "\x11\x01",
                           21));
    WriteAsset("Assets/Atlases/Menu/Campaign.World02.Level04.png", PngHeaderOfSize(4000, 3000));
    StartAtHome();
    for (const char* level : {"Level03", "Level04"}) {
        const auto& card =
            Get<Ui::RectTransform>(fmt::format("HomePage/Campaign/Levels/{}", level));
        EXPECT_EQ(PartOf<Ui::Image>(card, "Picture").GetSprite()->Name(), "no_picture") << level;
    }
    EXPECT_THAT(
        Logged.Warnings(),
        testing::ElementsAre(testing::HasSubstr("Atlases/Menu/Campaign.World02.Level03.png"),
                             testing::HasSubstr("Atlases/Menu/Campaign.World02.Level04.png")));
    EXPECT_THAT(
        Logged.Errors(),
        testing::UnorderedElementsAre(
            testing::HasSubstr("Campaign.World02.Level03.png: This is not a PNG picture."),
            testing::HasSubstr("Campaign.World02.Level04.png: The PNG picture is 4000 x 3000")));

    // The placeholder's checks are magenta at full and at a third strength.
    const std::shared_ptr<Platform::Texture> screen = Platform::Screen::Frame()->Read();
    int magenta = 0;
    for (int y = 0; y < screen->Height(); ++y) {
        for (int x = 0; x < screen->Width(); ++x) {
            const Platform::Color pixel = screen->Pixel(x, y);
            magenta += pixel.r > 0.2f && pixel.g < 0.05f && std::abs(pixel.r - pixel.b) < 0.02f;
        }
    }
    EXPECT_EQ(magenta, 0);
}

}  // namespace
}  // namespace QELM::TarnWick
