/*
 * Numbers component types, folds them into masks by those numbers, and demangles type names for
 * error texts.
 */
#include "platform/ecs/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Errors.h"

namespace Platform::Ecs {

std::string ComponentType::Name() const {
    return ReadableName(*Info);
}

size_t ComponentType::NextId() {
    static size_t count = 0;
    // Ids run from 0 to 255, each a valid bit of ComponentMask; the 257th call throws.
    if (count == MaxComponentTypes) {
        throw InvalidOperationError("Too many component types: raise MaxComponentTypes.");
    }
    return count++;
}

ComponentMask MaskOf(std::span<const ComponentType* const> types) {
    ComponentMask mask;
    for (const ComponentType* type : types) {
        mask.set(type->Id);
    }
    return mask;
}

std::string ReadableName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    // Demangling gives null on failure, and the raw name then serves.
    return name ? name.get() : type.name();
}

}  // namespace Platform::Ecs
