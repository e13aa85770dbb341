#pragma once

#include <string>

#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// The table `Host` while it is being filled.
class HostTable {
public:
    explicit HostTable(Lua::State& state);

    Lua::State& State() const { return m_state; }

    /// Lists a class under that name. Any type will do for a name that has only static members.
    template <typename T>
    Lua::ClassBinding& Class(const char* name) {
        Lua::ClassBinding& binding = m_state.Class<T>();
        m_table.Set(name, binding.Table());
        return binding;
    }

    /// Lists an enumeration: its members by name, and a call that takes a name or a number.
    template <typename T>
    void Enum(const char* name) {
        AddEnum(name, Platform::EnumNames::Of<T>());
    }

private:
    void AddEnum(const char* name, const Platform::EnumNames& names);

    Lua::State& m_state;
    Lua::Ref m_table;
};

/// The boxed value itself, to be changed in place, that a method or setter was called on.
template <typename T>
T& Self(const Lua::Arguments& given) {
    T* self = given.Unbox<T>(0);
    if (!self) {
        given.Reject(0, "expected a " + Platform::Types::FullNameOf(typeid(T)));
    }
    return *self;
}

/// A data member of a boxed class.
template <typename T, typename F>
void AddField(Lua::ClassBinding& binding, const char* name, F T::*member) {
    binding.Property(
        name,
        [member](const Lua::Arguments& given) { return Platform::ToValue(Self<T>(given).*member); },
        [member](const Lua::Arguments& given) {
            Self<T>(given).*member = given.As<F>(1);
            return Value();
        });
}

/// The getter of a static property that never changes. Each read gives a copy.
template <typename T>
Lua::Native Constant(T value) {
    return [value](const Lua::Arguments&) { return Platform::ToValue(value); };
}

// One for each file of this folder.
void BindGeometry(HostTable& host);
void BindLibrary(HostTable& host);
void BindScene(HostTable& host);
void BindServices(HostTable& host);
void BindSystem(HostTable& host);
void BindTasks(HostTable& host);
void BindTweens(HostTable& host);

}  // namespace QELM::TarnWick
