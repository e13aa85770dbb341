/*
 * Implements scene objects: their lookup by path, tag or type, their components, and the activity
 * that components wake and sleep by. All searches come down to one depth-first walk, in which
 * Search tests an object's own components and SearchTrees goes on to the children. Activity is
 * cached in m_active and changes in two phases, flags first and component refreshes after.
 * Creation and destruction are passed on to SceneGraph, which owns the objects.
 */
#include "platform/scene/SceneObject.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/scene/SceneGraph.h"

namespace Platform {
namespace {

SceneObject* OwnerOf(const Component* component) {
    return component ? &component->Owner() : nullptr;
}

bool IsTransform(const Component& component) {
    return &component == &component.GetTransform();
}

/// The active object that `path` leads to when its first name is that of `start`.
SceneObject* Follow(const Transform& start, std::string_view path) {
    const size_t slash = path.find('/');
    // For "Panel/Label", `start` must be called "Panel" and "Label" is followed from it. Without a
    // slash, substr takes the whole path as the name.
    if (start.Owner().Name() != path.substr(0, slash)) {
        return nullptr;
    }
    SceneObject* end = OwnerOf(start.Find(slash == path.npos ? "" : path.substr(slash + 1)));
    return end && end->ActiveInHierarchy() ? end : nullptr;
}

Component* SearchTrees(const std::vector<Transform*>& trees, const SceneObject::Filter& accept,
                       Inactive inactive) {
    for (const Transform* tree : trees) {
        // Testing the own flag is enough here: the walk comes from above, so a switched-off parent
        // has already kept it away from this tree.
        if (tree->Owner().ActiveSelf() || inactive == Inactive::Include) {
            if (Component* found = tree->Owner().Search(accept, inactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

void SceneObject::Describe(FieldTable<SceneObject>& table) {
    table.Property("Name", &SceneObject::Name, &SceneObject::SetName)
        .Property("Tag", &SceneObject::Tag, &SceneObject::SetTag)
        .Property("Layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("ActiveSelf", &SceneObject::ActiveSelf, &SceneObject::SetActive)
        .Property("ActiveInHierarchy", &SceneObject::ActiveInHierarchy)
        .Property("Transform", &SceneObject::GetTransform)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
        .StaticMethod("Create", &SceneObject::Create)
        .StaticMethod("Find", &SceneObject::Find)
        .StaticMethod("FindWithTag", &SceneObject::FindWithTag);
}

SceneObject::SceneObject(Key, std::string name) : m_name(std::move(name)) {}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    SceneObject* object = &SceneGraph::Get().CreateDormant(std::move(name));
    SceneGraph::Get().Enter({&object, 1}, parent);
    return *object;
}

SceneObject* SceneObject::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    SceneObject* found = nullptr;
    const auto leadsThere = [&](Component& start) {
        // The search offers every component, but only the transform is acted on, so each object is
        // tried once as a start. With a leading slash, objects that have a parent are refused, and
        // "/Hud/Panel" is followed as "Hud/Panel".
        if (IsTransform(start) && !(fromRoot && start.GetTransform().Parent())) {
            found = Follow(start.GetTransform(), path.substr(fromRoot ? 1 : 0));
        }
        // The result travels out through `found`; returning true merely ends the walk.
        return found != nullptr;
    };
    SearchScene(leadsThere, Inactive::Skip);
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    const auto hasTag = [tag](Component& component) { return component.Owner().Tag() == tag; };
    return OwnerOf(SearchScene(hasTag, Inactive::Skip));
}

std::string SceneObject::Path() const {
    const Transform* parent = m_transform->Parent();
    return parent ? parent->Owner().Path() + '/' + m_name : m_name;
}

void SceneObject::SetLayer(int layer) {
    // MaskOf gives 0 for anything outside 0 to 31, so it serves as the range check.
    if (Layers::MaskOf(layer) == 0) {
        throw ArgumentOutOfRangeError(fmt::format("There is no layer {}.", layer));
    }
    m_layer = layer;
}

void SceneObject::SetActive(bool active) {
    // Setting the value it already has does nothing, so components are not refreshed without need.
    if (std::exchange(m_activeSelf, active) != active) {
        m_transform->NoteActiveSelf(active);
        RefreshActivity();
    }
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (m_dying) {
        throw InvalidOperationError(
            fmt::format("\"{}\" is being destroyed and takes no {}.", Path(), type.Name));
    }
    for (const auto required : type.Required) {
        // Required components are added first, with their own requirements in turn, so they are in
        // place when this one wakes. One that is already there, or a derived class of it, counts;
        // a type without Create cannot be made and is passed over.
        if (required().Create && !GetComponent(required())) {
            AddComponent(required());
        }
    }
    Component& component = SceneGraph::Get().Attach(*this, type);
    component.Refresh();
    return component;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : m_components) {
        if (type.InstanceOf && type.InstanceOf(component.get())) {
            return component.get();
        }
    }
    return nullptr;
}

Component* SceneObject::Search(const Filter& accept, Inactive inactive) const {
    for (const auto& component : m_components) {
        // The object's own components are tested whatever its flag says; `inactive` matters only
        // for the trees below.
        if (accept(*component)) {
            return component.get();
        }
    }
    return SearchTrees(m_transform->Children(), accept, inactive);
}

Component* SceneObject::SearchScene(const Filter& accept, Inactive inactive) {
    return SearchTrees(SceneGraph::Get().Roots, accept, inactive);
}

void SceneObject::KeepAcrossScenes() {
    // The mark goes on the root because DestroyUnkept looks at roots alone. An object later moved
    // out of this tree does not take it along.
    m_transform->Root().Owner().m_kept = true;
}

void SceneObject::RefreshActivity() {
    // All flags first, so that a component that wakes finds its whole tree active.
    std::vector<Component*> affected;
    CollectActivityChanges(affected);
    for (Component* component : affected) {
        component->Refresh();
    }
}

void SceneObject::CollectActivityChanges(std::vector<Component*>& affected) {
    const Transform* parent = m_transform->Parent();
    // A root has no parent to ask, so being dormant is what holds its tree inactive.
    const bool active = m_activeSelf && (parent ? parent->Owner().m_active : !m_dormant);
    // An unchanged result ends the descent, as the children depend on this value and their own
    // flags. Switching on a child of an inactive parent, for example, leaves it at false and
    // affects no component.
    if (m_dying || std::exchange(m_active, active) == active) {
        return;
    }
    for (const auto& component : m_components) {
        affected.push_back(component.get());
    }
    for (Transform* child : m_transform->Children()) {
        child->Owner().CollectActivityChanges(affected);
    }
}

void SceneObject::Notify(void (Component::*step)(), bool withChildren) {
    // The components are gathered before the first step runs, so a step may add or destroy some
    // without disturbing the loop. Those that were destroyed meanwhile are still in memory and are
    // skipped by the test below.
    for (Component* component : withChildren ? GetComponentsInChildren<Component>(Inactive::Include)
                                             : GetComponents<Component>()) {
        if (component->m_awake && !component->m_dying) {
            component->Run(step);
        }
    }
}

void Destroy(Object* target, double delay) {
    if (target) {
        SceneGraph::Get().DestroyLater(*target, delay);
    }
}

void DestroyNow(Object* target) {
    if (target) {
        SceneGraph::Get().DestroyNow(*target);
    }
}

}  // namespace Platform
