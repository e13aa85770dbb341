#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace Platform {

/// A value whose type is known only at run time: what passes through a field table between a
/// class and a JSON file, a copy or a script.
class Value {
public:
    enum class Kind { Nil, Bool, Integer, Real, Text, List, Record, Object, Function, Box };

    using List = std::vector<Value>;
    using Record = std::vector<std::pair<std::string, Value>>;
    using Function = std::function<Value(std::span<const Value> arguments)>;

    /// Any other C++ value: a copy of a vector, or a share in an asset.
    struct Box {
        const std::type_info* Type;
        std::shared_ptr<void> Data;
    };

    Value() = default;
    template <std::same_as<bool> T>
    Value(T value) : m_data(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value) : m_data(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    Value(T value) : m_data(static_cast<double>(value)) {}
    Value(const char* text);
    Value(std::string text);
    explicit Value(List list);
    explicit Value(Record record);
    /// These three give Nil for a null object, an empty function and an empty box.
    explicit Value(Object* object);
    explicit Value(Function function);
    explicit Value(Box box);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    template <typename T>
    static Value Boxed(T value) {
        return Value(Box{&typeid(T), std::make_shared<T>(std::move(value))});
    }
    static Value FromJson(const Json& node);

    /// Objects, functions and boxes have no JSON form and become null.
    Json ToJson() const;

    Kind GetKind() const { return static_cast<Kind>(m_data.index()); }
    bool Is(Kind kind) const { return GetKind() == kind; }
    bool IsNil() const { return Is(Kind::Nil); }

    /// Each throws an InvalidCastError for another kind. An integer serves as a real and a whole
    /// real as an integer; Nil serves as a null object.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsReal() const;
    const std::string& AsText() const;
    const List& AsList() const;
    const Record& AsRecord() const;
    Object* AsObject() const;
    const Function& AsFunction() const;
    const Box& AsBox() const;

    /// What the box holds, or null when this is no box of a T.
    template <typename T>
    T* Unbox() const {
        const Box* box = std::get_if<Box>(&m_data);
        return box && *box->Type == typeid(T) ? static_cast<T*>(box->Data.get()) : nullptr;
    }

    /// A record's member, or null when there is none or this is no record.
    const Value* Find(std::string_view name) const;

    /// Throws the InvalidCastError "expected <expected>, found <this kind>".
    [[noreturn]] void Reject(std::string_view expected) const;

private:
    template <typename T>
    const T& Expect(std::string_view expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, List, Record, Handle<Object>,
                 Function, Box>
        m_data;
};

/// Gives references their meaning while a value is stored into a field. This one takes objects
/// as they are and knows no paths or addresses; loaders and the deep copy bring their own.
class Resolver {
public:
    virtual ~Resolver() = default;

    /// The object that a value stands for, as near to the wanted class as can be found.
    virtual Object* FindObject(const Value& reference, const TypeInfo& wanted) const;

    virtual std::shared_ptr<void> LoadAsset(const std::string& address,
                                            const std::type_info& wanted) const;
};

}  // namespace Platform
