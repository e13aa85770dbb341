#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Value.h"

namespace Platform {

/// A field or property. `instance` points at the class whose table this came from (see
/// `TypeInfo::InstanceOf`), and is ignored for a static one.
struct FieldInfo {
    std::string Name;
    const std::type_info* Type = nullptr;
    bool IsEnum = false;
    bool IsStatic = false;
    bool IsProperty = false;
    /// Whether a deep copy carries it over.
    bool IsCopied = true;
    /// Empty for a write-only property.
    std::function<Value(void* instance)> Getter;
    /// Empty for a read-only property.
    std::function<void(void* instance, const Value& value, const Resolver& resolver)> Setter;

    template <typename T>
    bool Is() const {
        return *Type == typeid(T);
    }

    /// Both throw an error that names the field when it does not allow this, when the value does
    /// not fit, and when an instance field is given no instance.
    Value Get(void* instance) const;
    void Set(void* instance, const Value& value, const Resolver& resolver = {}) const;
};

struct MethodInfo {
    std::string Name;
    bool IsStatic = false;
    /// Surplus arguments are dropped; missing ones are zero, false, empty or null.
    std::function<Value(void* instance, std::span<const Value> arguments, const Resolver& resolver)>
        Call;
};

/// The field table of one class, inherited members first. `TypeOf<T>()` in FieldTable.h makes it,
/// and it lives as long as the process.
class TypeInfo {
public:
    explicit TypeInfo(const std::type_info& type);

    const std::type_info& Id;
    /// "Camera", and with its namespaces, "Platform.Camera".
    std::string Name;
    std::string FullName;
    const TypeInfo* Base = nullptr;
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    /// Components that come along when one of this class is added to an object.
    std::vector<const TypeInfo& (*)()> Required;

    /// Set for Objects that can be made without arguments.
    std::unique_ptr<Object> (*Create)() = nullptr;
    /// Set for Objects: the object as an instance of this class, or null when it is none.
    void* (*InstanceOf)(Object* object) = nullptr;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    /// All fields that a copy carries over, as a record.
    Value Write(void* instance) const;

    /// Stores the members of a record, in its order. One that names no field is an error.
    void Read(const Value& record, void* instance, const Resolver& resolver = {}) const;

    /// A member replaces an inherited one of the same name.
    void Add(FieldInfo field);
    void Add(MethodInfo method);
    void Inherit(const TypeInfo& base, void* (*toBase)(void*));
};

/// The classes whose tables have been made.
namespace Types {

/// By full name, or else by simple name. Null when there is none.
const TypeInfo* Find(std::string_view name);
const TypeInfo* Find(const std::type_info& type);
const TypeInfo& Add(TypeInfo type);

/// Keeps a class out of files and scripts in this run, for `reason`; a file that names it is told
/// why. Registering it after all makes it known as any other.
void Withhold(const std::type_info& type, std::string reason);

/// Why a class of that full or simple name was withheld; nothing for any other name.
std::optional<std::string> WhyWithheld(std::string_view name);

/// The name of any C++ type, with dots between its namespaces.
std::string FullNameOf(const std::type_info& type);

}  // namespace Types

/// Members of an object by name. One that the class does not have is a KeyNotFoundError.
Value GetField(Object& object, std::string_view name);
void SetField(Object& object, std::string_view name, const Value& value,
              const Resolver& resolver = {});
Value CallMethod(Object& object, std::string_view name, std::span<const Value> arguments = {},
                 const Resolver& resolver = {});

}  // namespace Platform
