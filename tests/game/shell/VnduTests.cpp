/*
 * Checks how view bindings sort page widgets into adapter groups, and how a context attaches and
 * detaches views through Lua. Tests build a page or plain scene objects. Those that need Lua use
 * the state VelmorManager hands out, put a widget or a replacement module there, run a chunk and
 * read back a widget or globals.
 */
#include "game/shell/services/VelmorManager.h"
#include "game/shell/vndu/Context.h"
#include "game/shell/vndu/ViewBinding.h"
#include "platform/ui/widgets/InputField.h"
#include "tests/game/shell/MenuTest.h"

namespace QELM::TarnWick {
namespace {

using VNDU::PivraAdapter::ViewBinding;

class Vndu : public MenuTest {
protected:
    void SetUp() override { StartAtPrompt(); }

    // Doubled braces leave fmt as single ones, so the only placeholder is inside the Bindings
    // array, and the argument must be JSON objects parted by commas.
    static ViewBinding& Page(std::string_view bindings) {
        return *Build(
                    fmt::format(
                        R"({{"Name": "Page", "Components": {{"ViewBinding": {{"Bindings": [{}]}}}},
            "Children": [
                {{"Name": "Title", "Components": {{"Label": {{}}}}}},
                {{"Name": "Go", "Components": {{"Button": {{}}}}}},
                {{"Name": "Entry", "Template": "Assets/Ui/Widgets/InputField.json"}},
                {{"Name": "Picture", "Components": {{"Image": {{}}}}}}]}})",
                        bindings))
                    .GetComponent<ViewBinding>();
    }
};

// Three bindings give four entries, because the input field both takes and reports a value.
TEST_F(Vndu, AViewBindingGroupsItsAdaptersByRole) {
    const auto groups = Page(R"({"Component": "Title:Label", "BindTo": "title"},
                {"Component": "Go:Button", "BindTo": "Go"},
                {"Component": "Entry:InputField", "BindTo": "name"})")
                            .GetAdapters();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 2u) << "the label and the input field take values";
    EXPECT_EQ(groups[1].size(), 1u) << "the input field reports them";
    EXPECT_EQ(groups[2].size(), 1u) << "the button acts";
    EXPECT_TRUE(Page("").GetAdapters().empty());
}

TEST_F(Vndu, AnInputFieldSetToNilShowsNoText) {
    Page("");
    Lua::State& lua = VelmorManager::RequiredLuaEnv();
    lua.Globals().Set("Field", Value(&Get<Ui::InputField>("Page/Entry")));
    // The two literals join into one chunk, so the space ending the first keeps the statements
    // apart. Captain is set first to give nil something to clear.
    lua.Run(
        "local adapter = Host.RawInputFieldAdapter(Field, 'name') "
        "adapter.Value = 'Captain' adapter.Value = nil");
    EXPECT_EQ(Get<Ui::InputField>("Page/Entry").Text(), "");
}

TEST_F(Vndu, AWidgetWithoutAnAdapterIsAnError) {
    // Built outside the try, so the expected error has to come from GetAdapters.
    ViewBinding& binding = Page(R"({"Component": "Picture:Image", "BindTo": "picture"})");
    try {
        binding.GetAdapters();
        ADD_FAILURE() << "an image was bound";
    } catch (const Platform::InvalidOperationError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("no adatper for Picture"));
    }
}

TEST_F(Vndu, AContextAttachesEachViewOnceAndDetachesThemAllWhenDisposed) {
    Lua::State& lua = VelmorManager::RequiredLuaEnv();
    // The closure returned by attach is what counts a detach, so the context must keep one for
    // each attached view.
    lua.Run(R"(
        Attached, Detached = 0, 0
        package.loaded["Framework.VNDU.vndu"] = {new = function(options)
            local function attach(view)
                Attached = Attached + 1
                return function() Detached = Detached + 1 end
            end
            return attach, function() end
        end})");
    SceneObject& first = SceneObject::Create("First");
    SceneObject& second = SceneObject::Create("Second");
    VNDU::Context context(lua.NewTable(), &lua);
    context.Attach(first);
    context.Attach(first);
    EXPECT_THROW(context.Attach(first, true), Platform::InvalidOperationError);
    context.Attach(second);
    context.Detach(second);
    context.Detach(second);
    EXPECT_THROW(context.Detach(second, true), Platform::InvalidOperationError);
    context.Attach(second);
    // First, second and second again make 3. One detach ran, so Dispose has two views left and
    // brings Detached to 3.
    EXPECT_EQ(lua.Globals()["Attached"].As<int>(), 3);
    EXPECT_EQ(lua.Globals()["Detached"].As<int>(), 1);

    context.Dispose();
    EXPECT_EQ(lua.Globals()["Detached"].As<int>(), 3);
}

}  // namespace
}  // namespace QELM::TarnWick
