/*
 * Puts small record types through the field tables, then checks handles and events under object
 * destruction. Crate and Store describe their members to a FieldTable, Shop takes Store's over as
 * a base, and the tests read, write and call those members by name. Most values start as JSON text
 * turned into a Value, so conversion is tested along with lookup. Tests that reach members through
 * Shop register it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/FieldTable.h"
#include "tests/support/LogCapture.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// Large is 3 and not 1, so confusing a name's position in the list with its value would show in
// the written output.
enum class Size { Small, Large = 3 };

struct Crate {
    static void Describe(FieldTable<Crate>& table) {
        // The table's name "Size" stands for the member Bulk, so JSON and error messages use
        // "Size".
        table.Field("Size", &Crate::Bulk).Field("Count", &Crate::Count);
    }

    Size Bulk = Size::Small;
    uint8_t Count = 1;
};

struct Store {
    static void Describe(FieldTable<Store>& table) {
        table.Field("Crates", &Store::Crates)
            .Field("Spare", &Store::Spare)
            .Field("Price", &Store::Price)
            .StaticField("Opened", &Opened)
            .Property("Total", [](Store& self) { return self.Crates.size(); })
            .Method("Repeat", &Store::Repeat);
    }

    // Adds one copy per call: Repeat("ab", 2) is "ab" + "ab" + "". A count of zero or below ends
    // the recursion with an empty string.
    std::string Repeat(const std::string& text, int times) const {
        return times > 0 ? text + Repeat(text, times - 1) : "";
    }

    static inline int Opened = 0;
    std::vector<Crate> Crates;
    // Starts with values other than Crate's defaults, so a partial read that reset the record
    // would be noticed.
    Crate Spare{Size::Large, 7};
    std::function<float(int)> Price;
};

/// Its Store does not lie at the start of the object.
struct Shop : Object, Store {
    static void Describe(FieldTable<Shop>& table) { table.Base<Store>(); }
};

Value Parsed(std::string_view json) {
    return Value::FromJson(ParseJson(json));
}

TEST(FieldTable, ReadsNestedRecordsAndKeepsWhatIsNotMentioned) {
    Store store;
    // The first crate leaves out Count and keeps 1; Spare leaves out Size and keeps 3. The real
    // number 2.0 is accepted for Count because it is whole, and the unset Price is written as
    // null.
    TypeOf<Store>().Read(
        Parsed(
            R"({"Crates": [{"Size": "Large"}, {"Size": 3, "Count": 2.0}], "Spare": {"Count": 9}})"),
        &store);
    EXPECT_EQ(TypeOf<Store>().Write(&store).ToJson().dump(),
              R"({"Crates":[{"Size":3,"Count":1},{"Size":3,"Count":2}],)"
              R"("Spare":{"Size":3,"Count":9},"Price":null})");
}

TEST(FieldTable, ErrorsSayWhereAndWhat) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Crates": [{}, {"Count": 300}]})", "Crates[1]: Count: 300 is not between 0 and 255"},
        {R"({"Spare": {"Count": 1.5}})",
         "Spare: Count: expected a whole number, found a real number"},
        {R"({"Spare": {"Size": "Huge"}})", "Spare: Size: \"Huge\" is none of Small, Large"},
        {R"({"Crate": []})", "Store has no member \"Crate\""},
        {R"({"Total": 1})", "Total cannot be written"},
    };
    for (const auto& c : cases) {
        // A fresh Store per case keeps a read that failed halfway from affecting the next one.
        Store store;
        EXPECT_THAT([&] { TypeOf<Store>().Read(Parsed(c.first), &store); },
                    ThrowsMessage<Error>(StrEq(c.second)));
    }
}

TEST(FieldTable, ReachesInheritedMembersAndCallbacksByName) {
    RegisterTypes<Shop>();
    Shop shop;
    SetField(shop, "Crates", Parsed("[{}, {}]"));
    EXPECT_EQ(shop.Crates.size(), 2u);
    EXPECT_EQ(GetField(shop, "Total").AsInteger(), 2);
    EXPECT_EQ(CallMethod(shop, "Repeat", Value::List{"ab", 2}).AsText(), "abab");
    // With times left out the call still succeeds, and the result is what Repeat gives for 0.
    EXPECT_EQ(CallMethod(shop, "Repeat", Value::List{"ab"}).AsText(), "");

    SetField(shop, "Price", Value(Value::Function([](std::span<const Value> arguments) {
                 return Value(arguments[0].AsReal() / 2);
             })));
    EXPECT_EQ(shop.Price(5), 2.5f);
    EXPECT_EQ(GetField(shop, "Price").AsFunction()(Value::List{3}).AsReal(), 1.5);
}

TEST(FieldTable, OnlyStaticFieldsDoWithoutAnInstance) {
    RegisterTypes<Shop>();
    const TypeInfo* type = Types::Find("Platform.Shop");
    ASSERT_EQ(type, Types::Find("Shop"));
    // A static field needs no object, so null is accepted here, while the same call on Spare must
    // throw.
    type->FindField("Opened")->Set(nullptr, 4);
    EXPECT_EQ(Store::Opened, 4);
    EXPECT_THROW(type->FindField("Spare")->Set(nullptr, Parsed("{}")), NullReferenceError);
}

TEST(Handle, StaysNullWhenItsSlotIsUsedAgain) {
    auto shop = std::make_unique<Shop>();
    const Handle<Shop> handle = shop.get();
    EXPECT_EQ(handle.Get(), shop.get());
    shop.reset();
    // Created after the first Shop is gone, so it may take over the freed slot; the old handle
    // must not resolve to it.
    const Shop next;
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Crates.clear(), NullReferenceError);
}

TEST(Event, SurvivesWhatItsListenersDo) {
    const Tests::LogCapture log;
    auto event = std::make_unique<Event<int>>();
    auto owner = std::make_unique<Shop>();
    std::vector<int> heard;
    int removed = 0;
    // This first listener changes everything behind it during the call: it removes the -2
    // listener, adds one that must wait for a later Invoke, destroys the owner of the -3 listener
    // and throws. The exception ends up in the log and the remaining listeners still run.
    event->Add([&](int) {
        event->Remove(removed);
        event->Add([&](int) { heard.push_back(-1); });
        owner.reset();
        throw Error("bad listener");
    });
    removed = event->Add([&](int) { heard.push_back(-2); });
    event->Add(*owner, [&](int) { heard.push_back(-3); });
    // Destroys the event in the middle of its own Invoke; the listener after it must still hear
    // the 7.
    event->Add([&](int) { event.reset(); });
    event->Add([&](int value) { heard.push_back(value); });
    event->Invoke(7);
    EXPECT_THAT(heard, ElementsAre(7));
    EXPECT_TRUE(log.Contains("bad listener"));
}

}  // namespace
}  // namespace Platform
