/*
 * Formats a handle as text: index 7, version 2 gives Entity(7:2).
 */
#include "platform/ecs/Entity.h"

namespace Platform::Ecs {

std::string Entity::ToString() const {
    return IsNull() ? "Entity.Null" : fmt::format("Entity({}:{})", Index, Version);
}

}  // namespace Platform::Ecs
