/*
 * Read and Write pick a Form by the static type of the value, and the Forms call them again for
 * whatever they contain, so a whole document is converted by recursion over the types. A record's
 * Form walks its tuple of Keys, while containers and scalars have specialisations. On the way down
 * each Read that enters a key or an element links a new Place to its caller's, which gives an
 * error its path.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Json.h"
#include "platform/geometry/Vector.h"

/// Fills plain records from JSON by member name, and writes them back. Unlike a field table it
/// skips keys that it does not know and is strict about kinds: 32.0 is no integer.
namespace QM::JsonMapper {

using Platform::Json;
using Platform::JsonKind;

// Unscoped, so that a list of Keys can say plain `Required`.
enum Presence { MayBeAbsent, Required };

template <typename Record, typename T>
struct Key {
    const char* Name;
    T Record::*Member;
    Presence Need = MayBeAbsent;
};

// Lets a Key be written without template arguments; `Rest` takes in the optional Presence, which
// has no part in the deduction.
template <typename Record, typename T, typename... Rest>
Key(const char*, T Record::*, Rest...) -> Key<Record, T>;

/// Specialise it as a tuple of Keys.
template <typename Record>
constexpr auto Keys = nullptr;

/// Where in the document a value stands. It is spelt out only for an error.
struct Place {
    // Not owned. The parent lives on the stack of a calling Read, so a Place must not outlast that
    // call.
    const Place* Parent = nullptr;
    // Null for the root and for an element of a list, which goes by Index.
    const char* Name = nullptr;
    size_t Index = 0;

    std::string ToString() const;

    /// Both throw a FormatError.
    [[noreturn]] void Fail(std::string_view reason) const;
    void Expect(const Json& node, JsonKind kind) const;
};

/// `Read(node, target, place)` and `Write(source)` for one type. The general form is a record's.
template <typename T>
struct Form;

template <typename T>
void Read(const Json& node, T& target, const Place& place = {}) {
    Form<T>::Read(node, target, place);
}

template <typename T>
Json Write(const T& source) {
    return Form<T>::Write(source);
}

// A type with neither Keys nor a Form of its own ends up here and does not compile, as std::apply
// cannot take the null Keys.
template <typename Record>
struct Form {
    static void Read(const Json& node, Record& target, const Place& place) {
        // Null is refused here too; a record that may be null has to be wrapped in an optional or
        // a shared_ptr.
        place.Expect(node, JsonKind::Object);
        const auto read = [&](const auto& key) {
            const Place inner{&place, key.Name};
            const Json* member = Platform::FindMember(node, key.Name);
            // For a required key null counts as missing. For others it goes on to the member's
            // Form: strings, lists, optionals and shared pointers accept it, while numbers,
            // booleans and plain records throw.
            if (key.Need == Required && (!member || member->is_null())) {
                inner.Fail("is missing");
            }
            // An absent key leaves the member with the value it had, so the record's initialisers
            // serve as defaults.
            if (member) {
                JsonMapper::Read(*member, target.*key.Member, inner);
            }
        };
        std::apply([&](const auto&... keys) { (read(keys), ...); }, Keys<Record>);
    }

    static Json Write(const Record& source) {
        Json node = Json::object();
        const auto write = [&](const auto& key) {
            // Every key is written, an empty optional or pointer as null.
            node[key.Name] = JsonMapper::Write(source.*key.Member);
        };
        std::apply([&](const auto&... keys) { (write(keys), ...); }, Keys<Record>);
        return node;
    }
};

// Kept apart from Form so that its members can be defined in the source file.
template <typename T>
struct ScalarForm {
    static void Read(const Json& node, T& target, const Place& place);
    static Json Write(const T& source);
};

template <>
struct Form<bool> : ScalarForm<bool> {};
template <>
struct Form<int> : ScalarForm<int> {};
template <>
struct Form<float> : ScalarForm<float> {};
template <>
struct Form<std::string> : ScalarForm<std::string> {};

template <typename T>
struct Form<std::vector<T>> {
    static void Read(const Json& node, std::vector<T>& target, const Place& place) {
        if (node.is_null()) {
            return;
        }
        place.Expect(node, JsonKind::Array);
        // Elements are appended and the size so far serves as the index in error messages, so the
        // target should come in empty.
        target.reserve(node.size());
        for (const Json& entry : node) {
            // Read into a local first, since an element of a std::vector<bool> cannot be bound to
            // a `bool&`.
            T element{};
            JsonMapper::Read(entry, element, {&place, nullptr, target.size()});
            target.push_back(std::move(element));
        }
    }

    static Json Write(const std::vector<T>& source) {
        Json node = Json::array();
        for (const T& element : source) {
            node.push_back(JsonMapper::Write(element));
        }
        return node;
    }
};

template <typename T>
struct Form<std::optional<T>> {
    static void Read(const Json& node, std::optional<T>& target, const Place& place) {
        if (!node.is_null()) {
            // The place is passed on as it is, because the wrapper adds no level to the document.
            JsonMapper::Read(node, target.emplace(), place);
        }
    }

    static Json Write(const std::optional<T>& source) {
        return source ? JsonMapper::Write(*source) : Json();
    }
};

template <typename T>
struct Form<std::shared_ptr<T>> {
    static void Read(const Json& node, std::shared_ptr<T>& target, const Place& place) {
        if (!node.is_null()) {
            // A new object, so other holders of the old pointer do not see what is read.
            target = std::make_shared<T>();
            JsonMapper::Read(node, *target, place);
        }
    }

    static Json Write(const std::shared_ptr<T>& source) {
        return source ? JsonMapper::Write(*source) : Json();
    }
};

/// The engine's vectors are lists of numbers.
template <int Size>
struct Form<Platform::Vector<Size>> {
    static void Read(const Json& node, Platform::Vector<Size>& target, const Place& place) {
        // The length must match exactly, and null is refused, unlike for a std::vector.
        if (!node.is_array() || node.size() != Size) {
            place.Fail("should be a list of " + std::to_string(Size) + " numbers");
        }
        for (int i = 0; i < Size; ++i) {
            JsonMapper::Read(node[i], target[i], place);
        }
    }

    static Json Write(const Platform::Vector<Size>& source) {
        // Relies on the components lying next to each other in memory.
        return JsonMapper::Write(std::vector<float>(&source[0], &source[0] + Size));
    }
};

}  // namespace QM::JsonMapper
