/*
 * Turns what a script reads, writes and calls on a host class into native calls. Index and Assign
 * ask Find for the member, which looks first at the members added by hand, then at the listed ones
 * already cached, and last at the class's field table, wrapping what it finds there for later use.
 * The wrappers get their instance from InstanceIn. They hold this binding and entries of the field
 * table by address, so both must stay in place as long as Lua can call them.
 */
#include "platform/lua/ClassBinding.h"

#include <fmt/format.h>

#include "platform/lua/Machine.h"

namespace Platform::Lua {

ClassBinding::ClassBinding(Machine& machine, const std::type_info& type, const TypeInfo* table,
                           const ClassBinding* base)
    : m_machine(machine), m_name(Types::FullNameOf(type)), m_table(table), m_base(base) {}

ClassBinding& ClassBinding::Method(const std::string& name, Native method) {
    // Made into a Lua function once, here, so each read of the name gives the same function.
    // Adding a name again replaces its whole entry.
    m_instanceScope.Added[name] = {.Function = m_machine.NewFunction(std::move(method))};
    return *this;
}

ClassBinding& ClassBinding::Property(const std::string& name, Native get, Native set) {
    // Without `set` the member is read-only: Assign refuses a member whose Set is empty.
    m_instanceScope.Added[name] = {.Get = std::move(get), .Set = std::move(set)};
    return *this;
}

ClassBinding& ClassBinding::StaticMethod(const std::string& name, Native method) {
    m_staticScope.Added[name] = {.Function = m_machine.NewFunction(std::move(method))};
    return *this;
}

ClassBinding& ClassBinding::StaticProperty(const std::string& name, Native get, Native set) {
    m_staticScope.Added[name] = {.Get = std::move(get), .Set = std::move(set)};
    return *this;
}

ClassBinding& ClassBinding::Constructor(Native construct) {
    m_constructor = std::move(construct);
    return *this;
}

ClassBinding& ClassBinding::Operator(const char* event, Native function) {
    m_metatable.Set(event, m_machine.NewFunction(std::move(function)));
    return *this;
}

ClassBinding& ClassBinding::Identify(std::function<int64_t(const Value&)> identity) {
    m_identity = std::move(identity);
    return *this;
}

ClassBinding& ClassBinding::KeepTables(const std::string& method) {
    m_tableKeepers.insert(method);
    return *this;
}

Ref ClassBinding::Table() {
    const auto index = [this](const Arguments& arguments) { return Index(true, arguments); };
    const auto assign = [this](const Arguments& arguments) { return Assign(true, arguments); };
    const auto construct = [this](const Arguments& arguments) {
        if (!m_constructor) {
            throw ScriptError(m_name + " cannot be constructed");
        }
        // Lua passes the called table itself first, so T(1, 2) arrives as (T, 1, 2) and Rest
        // leaves (1, 2).
        return m_constructor(arguments.Rest());
    };
    return m_machine.NewTable({{"__name", m_name},
                               {"__index", m_machine.NewFunction(index)},
                               {"__newindex", m_machine.NewFunction(assign)},
                               {"__call", m_machine.NewFunction(construct)}});
}

Value ClassBinding::Index(bool isStatic, const Arguments& arguments) {
    const Value key = arguments[1];
    const Member* member = key.Is(Value::Kind::Text) ? Find(isStatic, key.AsText()) : nullptr;
    if (!member) {
        return {};
    }
    if (member->Function) {
        return member->Function;
    }
    if (!member->Get) {
        throw ScriptError(fmt::format("{} of {} cannot be read", key.AsText(), m_name));
    }
    // Lua passes the holder and the key. An instance getter needs the holder as argument 0; a
    // static one gets no arguments.
    return member->Get(isStatic ? arguments.Rest().Rest() : arguments);
}

Value ClassBinding::Assign(bool isStatic, const Arguments& arguments) {
    const auto name = arguments.As<std::string>(1);
    const Member* member = Find(isStatic, name);
    if (!member || !member->Set) {
        throw ScriptError(fmt::format("{} of {} cannot be written", name, m_name));
    }
    // Lua passes (holder, name, value): an instance setter gets (holder, value), a static one just
    // (value).
    return member->Set(isStatic ? arguments.Rest().Rest() : arguments.WithoutSecond());
}

const ClassBinding::Member* ClassBinding::Find(bool isStatic, const std::string& name) {
    const auto scope = isStatic ? &ClassBinding::m_staticScope : &ClassBinding::m_instanceScope;
    // A member added to a base class wins even over one that this class's own table lists. The
    // pointers returned stay good while other names are added, since a std::map does not move its
    // entries.
    for (const ClassBinding* binding = this; binding; binding = binding->m_base) {
        const Members& added = (binding->*scope).Added;
        if (const auto found = added.find(name); found != added.end()) {
            return &found->second;
        }
    }
    Members& listed = (this->*scope).Listed;
    if (const auto found = listed.find(name); found != listed.end()) {
        return &found->second;
    }
    if (!m_table) {
        return nullptr;
    }
    // A field of the other side is passed over, and the search goes on to the methods.
    if (const FieldInfo* field = m_table->FindField(name); field && field->IsStatic == isStatic) {
        return &(listed[name] = ListedField(*field));
    }
    if (const MethodInfo* method = m_table->FindMethod(name);
        method && method->IsStatic == isStatic) {
        return &(listed[name] = ListedMethod(*method));
    }
    return nullptr;
}

ClassBinding::Member ClassBinding::ListedField(const FieldInfo& field) const {
    const auto get = [this, &field](const Arguments& arguments) {
        return field.Get(field.IsStatic ? nullptr : InstanceIn(arguments));
    };
    const auto set = [this, &field](const Arguments& arguments) {
        const int index = field.IsStatic ? 0 : 1;
        // A Ref field shares the script's own table; other fields get the converted value.
        const Value value = field.Is<Ref>() ? arguments.RefAt(index).Share() : arguments[index];
        field.Set(field.IsStatic ? nullptr : InstanceIn(arguments), value, *m_machine.References);
        return Value();
    };
    return {.Get = get, .Set = set};
}

ClassBinding::Member ClassBinding::ListedMethod(const MethodInfo& method) const {
    const auto call = [this, &method](const Arguments& all) {
        void* instance = method.IsStatic ? nullptr : InstanceIn(all);
        // `obj:f(5)` arrives as (obj, 5) and passes on 5 alone. A static method has no instance in
        // front, so nothing is dropped.
        const Arguments arguments = method.IsStatic ? all : all.Rest();
        // Asked at each call and not when the member is cached, so KeepTables still takes effect
        // after a script has used the method.
        const bool keepsTables = KeepsTables(method.Name);
        Value::List values;
        for (int index = 0; index < arguments.Count(); ++index) {
            values.push_back(keepsTables ? arguments.RefAt(index).Share() : arguments[index]);
        }
        return method.Call(instance, values, *m_machine.References);
    };
    return {.Function = m_machine.NewFunction(call)};
}

bool ClassBinding::KeepsTables(const std::string& method) const {
    return m_tableKeepers.contains(method) || (m_base && m_base->KeepsTables(method));
}

// Called just for listed members, which exist only if there is a field table, so m_table needs no
// check here.
void* ClassBinding::InstanceIn(const Arguments& arguments) const {
    const Value self = arguments[0];
    // The type must match exactly, since the data pointer is handed on with no conversion from
    // derived to base.
    if (self.Is(Value::Kind::Box) && *self.AsBox().Type == m_table->Id) {
        return self.AsBox().Data.get();
    }
    if (self.Is(Value::Kind::Object) && m_table->InstanceOf) {
        if (!self.AsObject()) {
            throw ScriptError(fmt::format("the {} has been destroyed", m_table->Name));
        }
        if (void* instance = m_table->InstanceOf(self.AsObject())) {
            return instance;
        }
    }
    // `obj.f(5)` written for `obj:f(5)` ends here, as 5 then stands where the instance belongs.
    arguments.Reject(0, fmt::format("expected a {}; call methods with ':'", m_table->Name));
}

}  // namespace Platform::Lua
