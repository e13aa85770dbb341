#pragma once

#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Reads the references of docs/scenes.md: paths that start at one object, and asset addresses.
class PathResolver : public AssetResolver {
public:
    explicit PathResolver(const SceneObject& origin) : m_origin(origin) {}

    Object* FindObject(const Value& reference, const TypeInfo& wanted) const override;

    /// Throws a KeyNotFoundError when the path leads nowhere.
    SceneObject& Follow(std::string_view path) const;

private:
    const SceneObject& m_origin;
};

/// A component as files name it: "Image", or "Image#2" for the second of that class on an object.
struct ComponentName {
    /// Throws a KeyNotFoundError for a class that is not registered.
    explicit ComponentName(std::string_view text);

    /// With `exactly`, derived classes do not count.
    Component* FindOn(const SceneObject& object, bool exactly) const;

    const TypeInfo* Type = nullptr;
    int Ordinal = 1;
};

}  // namespace Platform
