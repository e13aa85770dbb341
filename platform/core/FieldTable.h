#pragma once

#include <functional>
#include <type_traits>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTraits.h"

namespace Platform {

/// Where a class lists, once, what files, copies and scripts may reach:
///
///     void Spinner::Describe(FieldTable<Spinner>& table) {
///         table.Field("Speed", &Spinner::Speed)
///             .Property("Angle", &Spinner::Angle, &Spinner::SetAngle)
///             .Method("Stop", &Spinner::Stop);
///     }
///
/// `Describe` is a public static member. Wherever a member function is taken, so is a lambda
/// whose first parameter is a `T&`. ValueTraits.h has the types that can pass.
template <typename T>
class FieldTable {
public:
    explicit FieldTable(TypeInfo& type) : m_type(type) {}

    /// Takes over the table of a base class; call it first. `Component` itself goes without saying.
    template <typename Parent>
    FieldTable& Base() {
        m_type.Inherit(TypeOf<Parent>(),
                       [](void* self) -> void* { return static_cast<Parent*>(&Self(self)); });
        return *this;
    }

    /// Adding this component to an object adds that one too, if it is missing.
    template <typename Other>
    FieldTable& Requires() {
        m_type.Required.push_back(&TypeOf<Other>);
        return *this;
    }

    template <typename F, typename Owner>
    FieldTable& Field(const char* name, F Owner::*member) {
        return AddField<F>(name, false, [member](void* self) -> F& { return Self(self).*member; });
    }

    template <typename F>
    FieldTable& StaticField(const char* name, F* variable) {
        return AddField<F>(name, true, [variable](void*) -> F& { return *variable; });
    }

    /// Read-only without a setter. While a file loads or a copy is made, setters run before the
    /// component wakes.
    template <typename Get, typename Set = std::nullptr_t>
    FieldTable& Property(const char* name, Get get, Set set = nullptr) {
        using F = std::remove_cvref_t<std::invoke_result_t<Get, T&>>;
        FieldInfo field = Blank<F>(name, false, true);
        field.Getter = [get](void* self) { return ToValue(std::invoke(get, Self(self))); };
        if constexpr (!std::is_null_pointer_v<Set>) {
            field.Setter = [get, set](void* self, const Value& value, const Resolver& resolver) {
                F stored{};
                if constexpr (Described<F>) {
                    stored = std::invoke(get, Self(self));
                }
                ValueTraits<F>::Read(value, stored, resolver);
                std::invoke(set, Self(self), std::move(stored));
            };
        }
        return Add(std::move(field));
    }

    /// `set` takes an F: `table.WriteOnly<int>("Value", &Adapter::SetValue)`.
    template <typename F, typename Set>
    FieldTable& WriteOnly(const char* name, Set set) {
        FieldInfo field = Blank<F>(name, false, true);
        field.Setter = [set](void* self, const Value& value, const Resolver& resolver) {
            std::invoke(set, Self(self), FromValue<F>(value, resolver));
        };
        return Add(std::move(field));
    }

    template <typename Get, typename Set = std::nullptr_t>
    FieldTable& StaticProperty(const char* name, Get get, Set set = nullptr) {
        using F = std::remove_cvref_t<std::invoke_result_t<Get>>;
        FieldInfo field = Blank<F>(name, true, true);
        field.Getter = [get](void*) { return ToValue(get()); };
        if constexpr (!std::is_null_pointer_v<Set>) {
            field.Setter = [set](void*, const Value& value, const Resolver& resolver) {
                set(FromValue<F>(value, resolver));
            };
        }
        return Add(std::move(field));
    }

    /// Leaves the field or property just listed out of copies: it is run-time state, or another
    /// view of something that is copied anyway.
    FieldTable& NotCopied() {
        m_type.Fields.back().IsCopied = false;
        return *this;
    }

    /// There is one method to a name; one that has several forms takes `Value`s.
    template <typename R, typename Owner, typename... P>
    FieldTable& Method(const char* name, R (Owner::*method)(P...)) {
        return AddMethod<R, P...>(name, method);
    }
    template <typename R, typename Owner, typename... P>
    FieldTable& Method(const char* name, R (Owner::*method)(P...) const) {
        return AddMethod<R, P...>(name, method);
    }
    template <typename R, typename Owner, typename... P>
    FieldTable& Method(const char* name, R (*function)(Owner&, P...)) {
        return AddMethod<R, P...>(name, function);
    }
    template <typename Lambda>
    requires std::is_class_v<Lambda> FieldTable& Method(const char* name, Lambda lambda) {
        return Method(name, +lambda);
    }

    template <typename R, typename... P>
    FieldTable& StaticMethod(const char* name, R (*function)(P...)) {
        const auto call = [function](void*, std::span<const Value> arguments,
                                     const Resolver& resolver) {
            return Detail::Call<R, P...>(function, arguments, resolver);
        };
        return Add(MethodInfo{name, true, call});
    }
    template <typename Lambda>
    requires std::is_class_v<Lambda> FieldTable& StaticMethod(const char* name, Lambda lambda) {
        return StaticMethod(name, +lambda);
    }

private:
    static T& Self(void* instance) { return *static_cast<T*>(instance); }

    template <typename F>
    static FieldInfo Blank(const char* name, bool isStatic, bool isProperty) {
        return {name, &typeid(F), std::is_enum_v<F>, isStatic, isProperty};
    }

    template <typename Member>
    FieldTable& Add(Member member) {
        m_type.Add(std::move(member));
        return *this;
    }

    template <typename F, typename Access>
    FieldTable& AddField(const char* name, bool isStatic, Access access) {
        FieldInfo field = Blank<F>(name, isStatic, false);
        field.Getter = [access](void* self) { return ToValue(access(self)); };
        if constexpr (!std::is_const_v<F>) {
            field.Setter = [access](void* self, const Value& value, const Resolver& resolver) {
                ValueTraits<F>::Read(value, access(self), resolver);
            };
        }
        return Add(std::move(field));
    }

    template <typename R, typename... P, typename Callable>
    FieldTable& AddMethod(const char* name, Callable callable) {
        const auto call = [callable](void* self, std::span<const Value> arguments,
                                     const Resolver& resolver) {
            const auto bound = [&](P... values) -> R {
                return std::invoke(callable, Self(self), std::forward<P>(values)...);
            };
            return Detail::Call<R, P...>(bound, arguments, resolver);
        };
        return Add(MethodInfo{name, false, call});
    }

    TypeInfo& m_type;
};

namespace Detail {

template <typename Owner>
Owner* DescriberOf(void (*)(FieldTable<Owner>&));

template <typename T>
TypeInfo BuildTable() {
    TypeInfo type(typeid(T));
    FieldTable<T> table(type);
    if constexpr (requires { typename T::TableRoot; }) {
        if constexpr (!std::is_same_v<T, typename T::TableRoot>) {
            table.template Base<typename T::TableRoot>();
        }
    }
    if constexpr (Described<T>) {
        T::Describe(table);
    } else if constexpr (requires { DescriberOf(&T::Describe); }) {
        table.template Base<std::remove_pointer_t<decltype(DescriberOf(&T::Describe))>>();
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        type.InstanceOf = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
        if constexpr (std::is_default_constructible_v<T>) {
            type.Create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
    }
    return type;
}

}  // namespace Detail

/// The table of a class, made on first use. A class without a `Describe` has its base's.
template <typename T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = Types::Add(Detail::BuildTable<T>());
    return type;
}

/// Makes classes known by name, to files and scripts. Each library has one function that lists
/// its own; calling it again does no harm.
template <typename... Classes>
void RegisterTypes() {
    (TypeOf<Classes>(), ...);
}

}  // namespace Platform
