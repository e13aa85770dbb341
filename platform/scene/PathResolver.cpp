/*
 * Turns the text of a reference into an object or component. The text splits at its first colon:
 * the path before it is followed from the origin, and what comes after it picks a component by
 * class and ordinal. How the path begins decides where the walk starts: at an asset's root, the
 * origin's root, the nearest object of a given name, or the origin itself. A walk that comes back
 * empty, or a missing component, raises a KeyNotFoundError.
 */
#include "platform/scene/PathResolver.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/scene/Template.h"

namespace Platform {
namespace {

/// Looks below `start`, then below each of its ancestors in turn, so that the nearest one wins.
Transform* FindNearest(const Transform& start, std::string_view name) {
    // Every object carries its transform as first component, so testing the owner's name on
    // components reaches objects that have nothing else.
    const auto isNamed = [name](Component& component) { return component.Owner().Name() == name; };
    for (const Transform* scope = &start; scope; scope = scope->Parent()) {
        if (Component* found = scope->Owner().Search(isNamed, Inactive::Include)) {
            return &found->GetTransform();
        }
    }
    return nullptr;
}

Transform* FindPath(Transform& origin, std::string_view path) {
    if (path.starts_with("Assets/")) {
        return &Assets::Load<Template>(path)->Root().GetTransform();
    }
    if (path.starts_with('/')) {
        return origin.Root().Find(path.substr(1));
    }
    if (path.starts_with('#')) {
        // "#Hud/Panel" has its slash at 4: "Hud" is searched for and "Panel" followed from there.
        // For "#Hud" both minimums give 4, the length, so the rest is empty and substr does not
        // throw.
        const size_t slash = std::min(path.find('/'), path.size());
        const Transform* named = FindNearest(origin, path.substr(1, slash - 1));
        return named ? named->Find(path.substr(std::min(slash + 1, path.size()))) : nullptr;
    }
    return origin.Find(path);
}

}  // namespace

Object* PathResolver::FindObject(const Value& reference, const TypeInfo& wanted) const {
    if (!reference.Is(Value::Kind::Text)) {
        return reference.AsObject();
    }
    const std::string_view text = reference.AsText();
    const size_t colon = text.find(':');
    SceneObject& object = Follow(text.substr(0, colon));
    const bool isNamed = colon != text.npos;
    // Without a colon, a caller that wants a scene object gets the object itself; any other type
    // is looked up among its components.
    if (!isNamed && wanted.InstanceOf(&object)) {
        return &object;
    }
    Component* component = isNamed ? ComponentName(text.substr(colon + 1)).FindOn(object, false)
                                   : object.GetComponent(wanted);
    if (!component) {
        throw KeyNotFoundError(fmt::format("\"{}\" has no {}", object.Name(),
                                           isNamed ? text.substr(colon + 1) : wanted.Name));
    }
    return component;
}

SceneObject& PathResolver::Follow(std::string_view path) const {
    const Transform* found = FindPath(m_origin.GetTransform(), path);
    if (!found) {
        throw KeyNotFoundError(fmt::format("there is no object \"{}\"", path));
    }
    return found->Owner();
}

ComponentName::ComponentName(std::string_view text) {
    const size_t mark = text.find('#');
    Type = Types::Find(text.substr(0, mark));
    if (mark != text.npos) {
        // A suffix that is no number becomes 0, which the test for Ordinal < 1 below rejects along
        // with "#0".
        Ordinal = Text::ParseInt(text.substr(mark + 1)).value_or(0);
    }
    if (const auto reason = Types::WhyWithheld(text.substr(0, mark)); reason) {
        throw KeyNotFoundError(fmt::format("\"{}\" {}", text.substr(0, mark), *reason));
    }
    if (!Type || !Type->InstanceOf || Ordinal < 1) {
        throw KeyNotFoundError(fmt::format("there is no component class \"{}\"", text));
    }
}

Component* ComponentName::FindOn(const SceneObject& object, bool exactly) const {
    int seen = 0;
    for (const auto& component : object.Components()) {
        const bool counts =
            exactly ? &component->GetType() == Type : Type->InstanceOf(component.get()) != nullptr;
        // Ordinals count from 1, and only matches raise the count: among Transform, Image, Image,
        // the name "Image#2" gives the third component.
        if (counts && ++seen == Ordinal) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace Platform
