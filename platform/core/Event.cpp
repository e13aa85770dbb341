/*
 * Turns the bound calls written in a layout into checked records, and later carries them out.
 * ReadBindings spells out the short form, finds the target object and confirms that the member
 * exists; CallBinding relies on those checks and reads the record's keys without testing for them.
 */
#include "platform/core/Event.h"

#include <fmt/format.h>

#include "platform/core/FieldTable.h"

namespace Platform::Detail {
namespace {

/// "Target.Method" is short for a record of the two.
Value Spelled(const Value& binding) {
    if (!binding.Is(Value::Kind::Text)) {
        return binding;
    }
    const std::string& text = binding.AsText();
    // The last dot divides the two, so "Door:Lock.Open" gives the target "Door:Lock" and the
    // method "Open".
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        throw FormatError(fmt::format("\"{}\" is not of the form \"Path:Component.Method\"", text));
    }
    return Value(Value::Record{{"Target", text.substr(0, dot)}, {"Method", text.substr(dot + 1)}});
}

/// Nil when the target is gone.
Value Resolved(const Value& binding, const Resolver& resolver) {
    const Value* reference = binding.Find("Target");
    const Value* method = binding.Find("Method");
    const Value* argument = binding.Find("Argument");
    // Comparing the size also rejects unknown keys: two entries are allowed, or three with an
    // argument.
    if (!reference || !method || binding.AsRecord().size() != (argument ? 3u : 2u)) {
        throw FormatError(
            "a bound call has a \"Target\", a \"Method\" and perhaps an \"Argument\"");
    }
    Object* target = ReadObject(*reference, TypeOf<Object>(), resolver);
    if (!target) {
        return {};
    }
    const TypeInfo& type = target->GetType();
    // Checked while reading, so a misspelt name fails there and not when the event fires.
    if (!type.FindMethod(method->AsText()) && !type.FindField(method->AsText())) {
        throw KeyNotFoundError(fmt::format("{} has no member \"{}\"", type.Name, method->AsText()));
    }
    Value::Record record{{"Target", Value(target)}, {"Method", *method}};
    if (argument) {
        record.emplace_back("Argument", *argument);
    }
    return Value(std::move(record));
}

}  // namespace

Value::List ReadBindings(const Value& value, const Resolver& resolver) {
    Value::List bindings;
    // A single binding is treated as a list of one.
    for (const Value& binding : value.Is(Value::Kind::List) ? value.AsList() : Value::List{value}) {
        Value resolved = binding.IsNil() ? Value() : Resolved(Spelled(binding), resolver);
        if (!resolved.IsNil()) {
            bindings.push_back(std::move(resolved));
        }
    }
    return bindings;
}

void CallBinding(const Value& binding, std::span<const Value> arguments) {
    Object* target = binding.Find("Target")->AsObject();
    // The target can be destroyed after the binding was read; the call is then dropped.
    if (!target) {
        return;
    }
    if (const Value* fixed = binding.Find("Argument")) {
        // An argument fixed in the layout replaces all that the event passes. The span points into
        // the binding, which outlives the call.
        arguments = {fixed, 1};
    }
    const std::string& name = binding.Find("Method")->AsText();
    if (target->GetType().FindMethod(name)) {
        CallMethod(*target, name, arguments);
    } else {
        // A name that is not a method is a field, which takes the first argument, or nil when
        // there is none.
        SetField(*target, name, arguments.empty() ? Value() : arguments[0]);
    }
}

}  // namespace Platform::Detail
