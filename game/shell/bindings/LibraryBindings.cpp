/*
 * Gives scripts three library-like classes: a list of integers, a date with an offset, and helpers
 * that work on any object. The list is changed in place inside its box, with PlaceIn checking each
 * index a script supplies. Dates are handled by value, so arithmetic on them gives a new date.
 * BindLibrary registers the three one after the other.
 */
#include <algorithm>

#include "game/shell/bindings/HostTable.h"
#include "platform/services/system/DateTimeOffset.h"

// Makes dates cross between Lua and C++ as boxed values. The specialization has to stand before
// the first Bind that takes or returns a date, because the traits may not be specialized after
// they have been used.
template <>
struct Platform::ValueTraits<Platform::DateTimeOffset> : BoxedTraits<DateTimeOffset> {};

namespace QELM::TarnWick {
namespace {

using Lua::Arguments;
using Lua::Bind;
using Platform::DateTimeOffset;

/// Its places count from 0, as the host's do.
struct IntList {
    std::vector<int> Items;
};

std::vector<int>& Items(const Arguments& given) {
    return Self<IntList>(given).Items;
}

/// The place that argument 1 names; with `orEnd` it may be the one after the last.
std::vector<int>::iterator PlaceIn(const Arguments& given, bool orEnd = false) {
    const int index = given.As<int>(1);
    // The flag adds 0 or 1 to the limit. In a list of 3 items the index 3 is refused for Get, Set
    // and RemoveAt but accepted for Insert, where it means appending. std::ssize is signed, so the
    // comparison with an int holds for an empty list too.
    if (index < 0 || index >= std::ssize(Items(given)) + orEnd) {
        given.Reject(1, "the index is outside the list");
    }
    return Items(given).begin() + index;
}

// Searches from the front and gives the first match, or -1 when there is none. Remove and Contains
// rely on that -1.
int IndexOf(const Arguments& given) {
    const auto found = std::ranges::find(Items(given), given.As<int>(1));
    return found == Items(given).end() ? -1 : static_cast<int>(found - Items(given).begin());
}

// Wraps a change that has no result so that Lua receives an empty Value. It takes a plain function
// pointer, so the lambdas given to it cannot capture anything.
Lua::Native Command(void (*change)(const Arguments&)) {
    return [change](const Arguments& given) {
        change(given);
        return Value();
    };
}

void BindIntList(HostTable& host) {
    using Given = const Arguments&;
    host.Class<IntList>("IntList")
        .Constructor(Bind(+[](std::optional<std::vector<int>> items) {
            // Without a table the list starts empty.
            return Value::Boxed(IntList{items.value_or(std::vector<int>())});
        }))
        .Property("Count", [](Given given) { return Items(given).size(); })
        .Method("Get", [](Given given) { return *PlaceIn(given); })
        .Method("Set", Command([](Given given) { *PlaceIn(given) = given.As<int>(2); }))
        .Method("Add", Command([](Given given) { Items(given).push_back(given.As<int>(1)); }))
        .Method("Insert", Command([](Given given) {
                    Items(given).insert(PlaceIn(given, true), given.As<int>(2));
                }))
        .Method("RemoveAt", Command([](Given given) { Items(given).erase(PlaceIn(given)); }))
        .Method("Remove",
                [](Given given) {
                    // Removes the first equal item and leaves later ones: taking 5 out of {5, 7,
                    // 5} leaves {7, 5} and answers true. A number that is not in the list changes
                    // nothing and answers false.
                    const int index = IndexOf(given);
                    if (index >= 0) {
                        Items(given).erase(Items(given).begin() + index);
                    }
                    return index >= 0;
                })
        .Method("Clear", Command([](Given given) { Items(given).clear(); }))
        .Method("Sort", Command([](Given given) { std::ranges::sort(Items(given)); }))
        .Method("Reverse", Command([](Given given) { std::ranges::reverse(Items(given)); }))
        .Method("IndexOf", IndexOf)
        .Method("Contains", [](Given given) { return IndexOf(given) >= 0; })
        .Method("ToTable", [](Given given) { return Platform::ToValue(Items(given)); });
}

void BindDateTime(HostTable& host) {
    using Date = DateTimeOffset;
    using Parts = Date::Parts;
    Lua::ClassBinding& binding = host.Class<Date>("DateTimeOffset");
    const std::pair<const char*, int Parts::*> parts[] = {
        {"Year", &Parts::Year},          {"Month", &Parts::Month},   {"Day", &Parts::Day},
        {"Hour", &Parts::Hour},          {"Minute", &Parts::Minute}, {"Second", &Parts::Second},
        {"DayOfWeek", &Parts::DayOfWeek}};
    for (const auto& [name, part] : parts) {
        // The getter keeps its own copy of the member pointer, since the array ends with this
        // function. The date is split again on each read.
        binding.Property(name, Bind([part = part](Date date) { return date.Split().*part; }));
    }
    // The number beside each name is the length of that unit in seconds.
    const std::pair<const char*, double> spans[] = {
        {"AddSeconds", 1}, {"AddMinutes", 60}, {"AddHours", 3600}, {"AddDays", 86400}};
    for (const auto& [name, seconds] : spans) {
        binding.Method(name, Bind([seconds = seconds](Date date, double count) {
                           // Counts may be fractional or negative: AddHours(1.5) adds 5400 seconds
                           // and AddDays(-1) takes off 86400. A day is a fixed span here, not a
                           // step in a calendar.
                           return date.AddSeconds(count * seconds);
                       }));
    }
    // UtcNow is Now moved to offset 0. Both Unix constructors add to a default date in seconds, so
    // 1500 milliseconds are added as 1.5.
    binding.StaticProperty("Now", Bind(Date::Now))
        .StaticProperty("UtcNow", Bind(+[] { return Date::Now().ToOffset(0); }))
        .StaticMethod("Parse", Bind(Date::Parse))
        .StaticMethod("FromUnixTimeSeconds",
                      Bind(+[](double seconds) { return Date().AddSeconds(seconds); }))
        .StaticMethod("FromUnixTimeMilliseconds",
                      Bind(+[](double count) { return Date().AddSeconds(count / 1000); }))
        .Method("ToUnixTimeSeconds", Bind(+[](Date date) { return date.UnixSeconds(); }))
        .Method("ToUnixTimeMilliseconds", Bind(+[](Date date) { return date.UnixMilliseconds; }))
        .Method("ToOffset", Bind(+[](Date date, int minutes) { return date.ToOffset(minutes); }))
        .Property("OffsetMinutes", Bind(+[](Date date) { return date.OffsetMinutes; }))
        .Operator("__tostring", Bind(+[](Date date) { return date.ToString(); }))
        .Operator("__sub", Bind(+[](Date a, Date b) { return a.SecondsSince(b); }))
        .Operator("__lt", Bind(+[](Date a, Date b) { return a.SecondsSince(b) < 0; }))
        .Operator("__le", Bind(+[](Date a, Date b) { return a.SecondsSince(b) <= 0; }))
        .Operator("__eq", [](const Arguments& given) {
            // Equality goes by SecondsSince, as `__lt` and `__le` do, so the three operators agree
            // with each other. An operand that is not a date makes the answer false instead of an
            // error.
            const Date* a = given.Unbox<Date>(0);
            const Date* b = given.Unbox<Date>(1);
            return a && b && a->SecondsSince(*b) == 0;
        });
}

std::string TypeName(const Value& value) {
    // A box carries its type next to the value, while an object has to be asked for its type
    // through a handle.
    if (value.Is(Value::Kind::Box)) {
        return Platform::Types::FullNameOf(*value.AsBox().Type);
    }
    return Handle(value.AsObject())->GetType().FullName;
}

/// Equality and text are Lua's own `==` and `tostring`.
void BindAnyObject(HostTable& host) {
    // Fetched once, at registration, so a script that later replaces the global `tostring` does
    // not change what Hash returns.
    const Lua::Ref toText = host.State().Globals()["tostring"];
    host.Class<Platform::Object>("Object")
        .StaticMethod("TypeName", Bind(TypeName))
        .StaticMethod(
            "Hash", Bind([toText](Lua::Ref value) {
                // Hashes the text of the value, so two values that print alike share a hash. The
                // cast to int may drop high bits and give a negative number. std::hash promises
                // the same result only within one run, so the number is not fit for saving.
                return static_cast<int>(std::hash<std::string>()(toText(value).As<std::string>()));
            }));
}

}  // namespace

void BindLibrary(HostTable& host) {
    BindIntList(host);
    BindDateTime(host);
    BindAnyObject(host);
}

}  // namespace QELM::TarnWick
