/*
 * Puts C++ types within reach of Lua scripts and checks what the scripts may do with them. A type
 * lists its members in a static Describe, RegisterTypes takes those lists in, and the fixture then
 * sets its one lamp as a global, which the test bodies use from scripts while they look at the C++
 * object directly. The later tests add members at run time through lua.Class and expect scripts to
 * find them on the same lamp.
 */
#include "tests/platform/lua/LuaTest.h"

namespace Platform::Lua {
namespace {

using testing::HasSubstr;

struct Point {
    static void Describe(FieldTable<Point>& table) { table.Field("x", &Point::x); }
    int x = 0;
};

}  // namespace
}  // namespace Platform::Lua

// Point is no Object, so it crosses as a boxed value. The specialization has to come before the
// first use that would instantiate the traits, hence the break between the two namespace blocks.
template <>
struct Platform::ValueTraits<Platform::Lua::Point> : BoxedTraits<Lua::Point> {};

namespace Platform::Lua {
namespace {

struct Lamp : Object {
    static void Describe(FieldTable<Lamp>& table) {
        table.Field("Place", &Lamp::Place)
            .Field("View", &Lamp::View)
            .StaticField("Voltage", &Voltage)
            .Property("Watts", [](Lamp&) { return 40; })
            .Method("Sum", [](Lamp&, std::vector<int> terms) { return terms.at(0) + terms.at(1); })
            .Method("Keep", [](Lamp& lamp, Ref view) { lamp.View = view; });
    }

    // Shared by the whole process, not by one fixture: the last test leaves 110 here.
    static inline int Voltage = 230;
    Point Place;
    Ref View;
};

struct DeskLamp : Lamp {
    static void Describe(FieldTable<DeskLamp>& table) { table.Base<Lamp>(); }
};

class LuaClasses : public testing::Test {
protected:
    LuaClasses() {
        RegisterTypes<Point, DeskLamp>();
        lua.Globals().Set("lamp", ToValue(*lamp));
    }

    State lua;
    // Declared after the state, so it is destroyed first, and the Ref in View goes while its state
    // still exists.
    std::unique_ptr<Lamp> lamp = std::make_unique<DeskLamp>();
};

TEST_F(LuaClasses, FieldTablesAreReachedWithoutBinding) {
    EXPECT_EQ(Evaluate(lua, "lamp:Sum({lamp.Watts, 2})"), "42");
    EXPECT_EQ(Evaluate(lua, "lamp.Unknown"), "nil");
    EXPECT_THAT(ErrorOf(lua, "lamp.Unknown = 1"), HasSubstr("cannot be written"));
    EXPECT_THAT(ErrorOf(lua, "lamp.Sum({1, 2})"), HasSubstr("call methods with ':'"));
    EXPECT_THROW(lua.Run("lamp.Watts = 1"), Error);

    // The script's place is a copy, so x = 3 reaches the lamp only with the assignment back, and x
    // = 4 after it does not.
    lua.Run("place = lamp.Place place.x = 3");
    EXPECT_EQ(lamp->Place.x, 0) << "a value is a copy";
    lua.Run("lamp.Place = place place.x = 4");
    EXPECT_EQ(lamp->Place.x, 3);
}

TEST_F(LuaClasses, AnObjectIsOneValueUntilItIsDestroyed) {
    lua.Globals().Set("again", ToValue(*lamp));
    // Table keys are compared without __eq, so a hit means that both globals hold the very same
    // Lua value.
    EXPECT_EQ(Evaluate(lua, "({[lamp] = 'found'})[again]"), "found");

    // A new lamp in the same place: only the handle's version tells them apart.
    auto* const place = static_cast<DeskLamp*>(lamp.get());
    // The object is built again at once because the unique_ptr still owns this address and will
    // destroy what stands there.
    std::destroy_at(place);
    std::construct_at(place);
    lua.Globals().Set("successor", ToValue(*lamp));
    EXPECT_EQ(Evaluate(lua, "successor ~= lamp and successor.Watts"), "40");
    EXPECT_THAT(ErrorOf(lua, "return lamp.Watts"), HasSubstr("has been destroyed"));
}

TEST_F(LuaClasses, TablesCanBeKeptLive) {
    lua.Class<Lamp>().KeepTables("Keep");
    for (const std::string store : {"lamp:Keep(view)", "lamp.View = view"}) {
        // The table holds itself, and late is set after the store, so a copy would not show it.
        lua.Run("view = {} view.self = view " + store + " view.late = 1");
        EXPECT_EQ(lamp->View["late"].As<int>(), 1) << store;
        EXPECT_EQ(Evaluate(lua, "lamp.View == view"), "true");
    }
}

TEST_F(LuaClasses, AddedMembersServeDerivedClassesAndComeFirst) {
    int brightness = 0;
    lua.Class<Lamp>()
        .Method("Sum", Bind([](Lamp*, int term) { return -term; }))
        .Property("Brightness", Bind([&] { return brightness; }),
                  Bind([&](Lamp*, int value) { brightness = value; }));
    lua.Run("lamp.Brightness = lamp:Sum(5)");
    EXPECT_EQ(Evaluate(lua, "lamp.Brightness"), "-5");
}

TEST_F(LuaClasses, AClassTableHasStaticsAndTheConstructor) {
    lua.Globals().Set("Lamp", lua.Class<Lamp>().Table());
    lua.Globals().Set(
        "Point", lua.Class<Point>()
                     .Constructor(Bind([](int x) { return Point{x}; }))
                     .Operator("__add", Bind([](Point a, Point b) { return Point{a.x + b.x}; }))
                     .StaticProperty("One", Bind([] { return Point{1}; }))
                     .Table());
    lua.Run("Lamp.Voltage = (Point(109) + Point.One).x");
    EXPECT_EQ(Lamp::Voltage, 110);
    EXPECT_THAT(ErrorOf(lua, "Lamp()"), HasSubstr("cannot be constructed"));
}

}  // namespace
}  // namespace Platform::Lua
