#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/lua/Arguments.h"

namespace Platform::Lua {

class Machine;

/// How the objects or boxed values of one host class look in one Lua state. Lua reaches all that
/// the class's field table lists without being told; members added here come first, and serve
/// derived classes too. Reading any other member gives nil, and writing one is an error.
class ClassBinding {
public:
    ClassBinding(Machine& machine, const std::type_info& type, const TypeInfo* table,
                 const ClassBinding* base);

    /// The instance is argument 0, and a setter's value argument 1.
    ClassBinding& Method(const std::string& name, Native method);
    ClassBinding& Property(const std::string& name, Native get, Native set = nullptr);

    /// A static setter's value is argument 0.
    ClassBinding& StaticMethod(const std::string& name, Native method);
    ClassBinding& StaticProperty(const std::string& name, Native get, Native set = nullptr);

    /// Runs when Lua calls the class's table.
    ClassBinding& Constructor(Native construct);

    /// Sets a metamethod, such as "__add" or "__tostring", for this class alone.
    ClassBinding& Operator(const char* event, Native function);

    /// Boxes with the same number are one Lua value: they compare equal and serve as table keys.
    /// Objects always are.
    ClassBinding& Identify(std::function<int64_t(const Value&)> identity);

    /// This method of the field table gets tables as boxed Refs instead of copies, so its
    /// parameters can be Refs.
    ClassBinding& KeepTables(const std::string& method);

    /// A new table that stands for the class itself: its static members and its constructor.
    Ref Table();

private:
    friend class ClassBinder;

    struct Member {
        Ref Function;
        Native Get;
        Native Set;
    };
    using Members = std::map<std::string, Member, std::less<>>;

    /// One side of the class: its instances' members, or its static ones.
    struct Scope {
        Members Added;
        /// Taken from the field table when first asked for.
        Members Listed;
    };

    Value Index(bool isStatic, const Arguments& arguments);
    Value Assign(bool isStatic, const Arguments& arguments);
    const Member* Find(bool isStatic, const std::string& name);
    Member ListedField(const FieldInfo& field) const;
    Member ListedMethod(const MethodInfo& method) const;
    bool KeepsTables(const std::string& method) const;
    void* InstanceIn(const Arguments& arguments) const;

    Machine& m_machine;
    std::string m_name;
    const TypeInfo* m_table;
    const ClassBinding* m_base;
    Scope m_instanceScope;
    Scope m_staticScope;
    Native m_constructor;
    std::function<int64_t(const Value&)> m_identity;
    std::set<std::string> m_tableKeepers;
    Ref m_metatable;
    /// The Lua values that stand for this class's instances, held weakly, by identity.
    Ref m_instances;
};

}  // namespace Platform::Lua
