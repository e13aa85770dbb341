#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Matrix.h"

namespace Platform {
class Material;
class Mesh;
class Shader;
class Texture;
}  // namespace Platform

/// The names that the animation managers use every day.
namespace QM_AnimationSystem {

namespace Log = Platform::Log;
using Platform::Color;
using Platform::Material;
using Platform::Matrix4;
using Platform::Mesh;
using Platform::Quaternion;
using Platform::Shader;
using Platform::Texture;
using Platform::Vector3;
using Platform::Vector4;

/// Stands for no type, unit, clip, attachment or mesh effect.
inline constexpr int NoId = -1;

struct Pose {
    Vector3 Position{0};
    Quaternion Rotation = Platform::IdentityRotation;
};

/// The entry that an id from outside stands for; null when it is out of range.
template <typename List>
auto* EntryAt(List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}

/// The position of a name, or NoId.
int IndexOf(const std::vector<std::string>& names, std::string_view name);

}  // namespace QM_AnimationSystem
