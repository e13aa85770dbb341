/*
 * Keeps a value of run-time type in a variant whose index is its kind, and converts it to and from
 * JSON and C++ types. FromJson and ToJson walk lists and records recursively, one call per
 * element. The typed accessors share Expect, which hands a mismatch to Reject, where the error
 * text is made. The base Resolver's asset loading ends in Reject too, since it knows no addresses.
 */
#include "platform/core/Value.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/TypeInfo.h"

namespace Platform {

Value::Value(const char* text) : m_data(std::string(text)) {}
Value::Value(std::string text) : m_data(std::move(text)) {}
Value::Value(List list) : m_data(std::move(list)) {}
Value::Value(Record record) : m_data(std::move(record)) {}

Value::Value(Object* object) {
    if (object) {
        m_data.emplace<Handle<Object>>(object);
    }
}

Value::Value(Function function) {
    if (function) {
        m_data.emplace<Function>(std::move(function));
    }
}

// A box with a type but null Data also becomes Nil, so a null asset pointer written as a value
// reads back as null.
Value::Value(Box box) {
    if (box.Data) {
        m_data.emplace<Box>(std::move(box));
    }
}

// Copying a list or record copies its whole tree, but a copied box shares its Data, so a change
// made through Unbox shows in the copies too.
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::FromJson(const Json& node) {
    switch (KindOf(node)) {
        case JsonKind::Boolean: return node.get<bool>();
        case JsonKind::Int:
        case JsonKind::Long: return node.get<int64_t>();
        case JsonKind::Float: return node.get<double>();
        case JsonKind::String: return node.get<std::string>();
        case JsonKind::Array: {
            List list;
            for (const Json& element : node) {
                list.push_back(FromJson(element));
            }
            return Value(std::move(list));
        }
        case JsonKind::Object: {
            Record record;
            for (const auto& [name, member] : node.get_ref<const Json::object_t&>()) {
                record.emplace_back(name, FromJson(member));
            }
            return Value(std::move(record));
        }
        default: return {};
    }
}

Json Value::ToJson() const {
    switch (GetKind()) {
        case Kind::Bool: return AsBool();
        case Kind::Integer: return AsInteger();
        case Kind::Real: return AsReal();
        case Kind::Text: return AsText();
        case Kind::List: {
            // Starts as an array so that an empty list gives [] and not null.
            Json array = Json::array();
            for (const Value& element : AsList()) {
                array.push_back(element.ToJson());
            }
            return array;
        }
        case Kind::Record: {
            Json object = Json::object();
            for (const auto& [name, member] : AsRecord()) {
                // With a repeated name the last member wins here, whereas Find returns the first.
                object[name] = member.ToJson();
            }
            return object;
        }
        default: return nullptr;
    }
}

template <typename T>
const T& Value::Expect(std::string_view expected) const {
    const T* held = std::get_if<T>(&m_data);
    if (!held) {
        Reject(expected);
    }
    return *held;
}

bool Value::AsBool() const {
    return Expect<bool>("true or false");
}

int64_t Value::AsInteger() const {
    const double* real = std::get_if<double>(&m_data);
    // Takes 3.0 as 3, while 3.5 fails the trunc test and is rejected below as a real number. The
    // magnitude test keeps out infinity and numbers too large for the cast, which would be
    // undefined; NaN fails because it never equals itself.
    if (real && std::trunc(*real) == *real && std::abs(*real) < 0x1p63) {
        return static_cast<int64_t>(*real);
    }
    return Expect<int64_t>("a whole number");
}

double Value::AsReal() const {
    return Is(Kind::Integer) ? static_cast<double>(AsInteger()) : Expect<double>("a number");
}

const std::string& Value::AsText() const {
    return Expect<std::string>("text");
}

const Value::List& Value::AsList() const {
    return Expect<List>("a list");
}

const Value::Record& Value::AsRecord() const {
    return Expect<Record>("a record");
}

Object* Value::AsObject() const {
    return IsNil() ? nullptr : Expect<Handle<Object>>("an object").Get();
}

const Value::Function& Value::AsFunction() const {
    return Expect<Function>("a function");
}

const Value::Box& Value::AsBox() const {
    return Expect<Box>("a boxed value");
}

// The result points into this value's own record, so it must not be used after that record
// changes.
const Value* Value::Find(std::string_view name) const {
    if (const Record* record = std::get_if<Record>(&m_data)) {
        for (const auto& [key, member] : *record) {
            if (key == name) {
                return &member;
            }
        }
    }
    return nullptr;
}

void Value::Reject(std::string_view expected) const {
    // Follows the order of the variant's alternatives: a string has index 4 and gives "text". A
    // box, index 9, has no entry here, so the test below must catch it first and name its type
    // instead.
    constexpr const char* Names[] = {"nothing",       "a boolean", "a whole number",
                                     "a real number", "text",      "a list",
                                     "a record",      "an object", "a function"};
    const std::string found =
        Is(Kind::Box) ? Types::FullNameOf(*AsBox().Type) : Names[m_data.index()];
    throw InvalidCastError(fmt::format("expected {}, found {}", expected, found));
}

Object* Resolver::FindObject(const Value& reference, const TypeInfo&) const {
    return reference.AsObject();
}

std::shared_ptr<void> Resolver::LoadAsset(const std::string& address,
                                          const std::type_info& wanted) const {
    // Wraps the address in a text value so that the error ends in "found text". Reject does not
    // return, so no result is needed.
    Value(address).Reject(Types::FullNameOf(wanted));
}

}  // namespace Platform
