/*
 * Keeps the process-wide table of class descriptions and reads, writes and calls members through
 * it by name. A TypeInfo is filled with Add and Inherit, then handed to Types::Add, which stores
 * it and indexes it by type, full name and simple name. GetField, SetField and CallMethod take the
 * object's own TypeInfo, look the member up, turn the object into the pointer its accessors
 * expect, and run them. Accessors work on untyped pointers, so an inherited one is wrapped to
 * convert the pointer first.
 */
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <typeindex>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/core/ValueTraits.h"

namespace Platform {
namespace {

// The maps hold pointers into All. A deque never moves its elements when it grows at the end, so
// those pointers stay good; a vector's would not.
struct Registry {
    std::deque<TypeInfo> All;
    std::map<std::type_index, const TypeInfo*> ById;
    std::map<std::string, const TypeInfo*, std::less<>> ByFullName;
    std::map<std::string, const TypeInfo*, std::less<>> ByName;
    /// By full and by simple name.
    std::map<std::string, std::string, std::less<>> Withheld;
};

// Built on first use, so a registration that runs during static initialisation finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <typename Members>
auto* FindNamed(Members& members, std::string_view name) {
    const auto found = std::ranges::find(members, name, &Members::value_type::Name);
    return found == members.end() ? nullptr : &*found;
}

template <typename Member>
void Replace(std::vector<Member>& members, Member member) {
    // The replacement goes to the end, not to the old one's place, so overriding a member changes
    // its position in the table.
    std::erase_if(members, [&](const Member& old) { return old.Name == member.Name; });
    members.push_back(std::move(member));
}

/// The same accessor, for an instance of a derived class.
template <typename Result, typename... Rest>
std::function<Result(void*, Rest...)> ViaBase(std::function<Result(void*, Rest...)> accessor,
                                              void* (*toBase)(void*)) {
    // An empty accessor must stay empty: a wrapper around it would count as set, and CheckAccess
    // would take a write-only field for a readable one.
    if (!accessor) {
        return nullptr;
    }
    return [accessor, toBase](void* instance, Rest... rest) {
        // Null is passed on unconverted, since static members are reached without an instance.
        return accessor(instance ? toBase(instance) : nullptr, rest...);
    };
}

template <typename Member>
const Member& Require(const Member* member, const TypeInfo& type, std::string_view name) {
    if (!member) {
        throw KeyNotFoundError(fmt::format("{} has no member \"{}\"", type.Name, name));
    }
    return *member;
}

void CheckAccess(const FieldInfo& field, const void* instance, bool allowed, const char* verb) {
    if (!allowed) {
        throw InvalidOperationError(fmt::format("{} cannot be {}", field.Name, verb));
    }
    if (!instance && !field.IsStatic) {
        throw NullReferenceError(fmt::format("{} needs an instance", field.Name));
    }
}

}  // namespace

Value FieldInfo::Get(void* instance) const {
    CheckAccess(*this, instance, Getter != nullptr, "read");
    return Getter(instance);
}

void FieldInfo::Set(void* instance, const Value& value, const Resolver& resolver) const {
    CheckAccess(*this, instance, Setter != nullptr, "written");
    try {
        Setter(instance, value, resolver);
    } catch (const Error&) {
        Detail::RethrowAt(Name);
    }
}

TypeInfo::TypeInfo(const std::type_info& type) : Id(type), FullName(Types::FullNameOf(type)) {
    // The search for the last dot starts at the first "<", so dots in template arguments don't
    // count: "A.Box<B.C>" gives "Box<B.C>". Without a "<", the whole name is searched.
    const size_t lastDot = FullName.rfind('.', FullName.find('<'));
    Name = lastDot == std::string::npos ? FullName : FullName.substr(lastDot + 1);
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    return FindNamed(Fields, name);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    return FindNamed(Methods, name);
}

Value TypeInfo::Write(void* instance) const {
    Value::Record record;
    for (const FieldInfo& field : Fields) {
        // Read throws for a field without a setter, so one that lacks either accessor stays out of
        // the record.
        if (field.IsCopied && !field.IsStatic && field.Getter && field.Setter) {
            record.emplace_back(field.Name, field.Getter(instance));
        }
    }
    return Value(std::move(record));
}

void TypeInfo::Read(const Value& record, void* instance, const Resolver& resolver) const {
    for (const auto& [name, value] : record.AsRecord()) {
        // Members stored before one that fails keep their new values.
        Require(FindField(name), *this, name).Set(instance, value, resolver);
    }
}

void TypeInfo::Add(FieldInfo field) {
    Replace(Fields, std::move(field));
}

void TypeInfo::Add(MethodInfo method) {
    Replace(Methods, std::move(method));
}

// Call this before adding the class's own members: Add replaces by name, so a later call would put
// the base's versions over them. The base's members are copied as they are now; ones it gains
// afterwards don't appear here.
void TypeInfo::Inherit(const TypeInfo& base, void* (*toBase)(void*)) {
    Base = &base;
    for (FieldInfo field : base.Fields) {
        field.Getter = ViaBase(field.Getter, toBase);
        field.Setter = ViaBase(field.Setter, toBase);
        Add(std::move(field));
    }
    for (MethodInfo method : base.Methods) {
        method.Call = ViaBase(method.Call, toBase);
        Add(std::move(method));
    }
    Required.insert(Required.end(), base.Required.begin(), base.Required.end());
}

const TypeInfo* Types::Find(std::string_view name) {
    for (const auto* index : {&TheRegistry().ByFullName, &TheRegistry().ByName}) {
        if (const auto found = index->find(name); found != index->end()) {
            return found->second;
        }
    }
    return nullptr;
}

const TypeInfo* Types::Find(const std::type_info& type) {
    const auto found = TheRegistry().ById.find(type);
    return found == TheRegistry().ById.end() ? nullptr : found->second;
}

const TypeInfo& Types::Add(TypeInfo type) {
    Registry& registry = TheRegistry();
    const TypeInfo& added = registry.All.emplace_back(std::move(type));
    registry.ById.emplace(added.Id, &added);
    registry.ByFullName.emplace(added.FullName, &added);
    // Files name components, so a component takes a simple name from a record that shares it.
    const TypeInfo*& named = registry.ByName[added.Name];
    // The first type keeps a simple name, unless it has no InstanceOf and the newcomer does. Of
    // two that both have it, the first stays.
    if (!named || (added.InstanceOf && !named->InstanceOf)) {
        named = &added;
    }
    return added;
}

void Types::Withhold(const std::type_info& type, std::string reason) {
    const std::string full = FullNameOf(type);
    auto& withheld = TheRegistry().Withheld;
    // The reason is copied here and moved only in the next line; the other way round, this entry
    // would get a moved-from string.
    withheld.emplace(full.substr(full.rfind('.') + 1), reason);
    withheld.emplace(full, std::move(reason));
}

std::optional<std::string> Types::WhyWithheld(std::string_view name) {
    const auto& withheld = TheRegistry().Withheld;
    // Find is asked at each lookup, so a name stops being withheld once any registered type
    // answers to it.
    if (const auto found = withheld.find(name); found != withheld.end() && !Find(name)) {
        return found->second;
    }
    return std::nullopt;
}

std::string Types::FullNameOf(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence free. It returns null on failure, and
    // the raw name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> spelled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    // This goes before the dots are put in, because the pattern contains "::". "N::(anonymous
    // namespace)::T" becomes "N::T", then "N.T".
    const std::string name =
        Text::Replace(spelled ? spelled.get() : type.name(), "(anonymous namespace)::", "");
    return Text::Replace(name, "::", ".");
}

Value GetField(Object& object, std::string_view name) {
    const TypeInfo& type = object.GetType();
    return Require(type.FindField(name), type, name).Get(type.InstanceOf(&object));
}

void SetField(Object& object, std::string_view name, const Value& value, const Resolver& resolver) {
    const TypeInfo& type = object.GetType();
    Require(type.FindField(name), type, name).Set(type.InstanceOf(&object), value, resolver);
}

Value CallMethod(Object& object, std::string_view name, std::span<const Value> arguments,
                 const Resolver& resolver) {
    const TypeInfo& type = object.GetType();
    return Require(type.FindMethod(name), type, name)
        .Call(type.InstanceOf(&object), arguments, resolver);
}

}  // namespace Platform
