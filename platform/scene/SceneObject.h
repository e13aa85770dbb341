#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Prefetch.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

namespace Platform {

/// Whether a search looks into objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// A named node of the scene that carries components. The scene owns it: keep a Handle.
///
/// Searches take any class or interface, go depth first in sibling order, and give null or an
/// empty list when there is nothing.
class SceneObject final : public Object {
public:
    static void Describe(FieldTable<SceneObject>& table);

    /// An active object at its parent's origin.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    /// The first active object at the end of such a path: "Label", "Panel/Label", or from a root,
    /// "/Hud/Panel".
    static SceneObject* Find(std::string_view path);
    static SceneObject* FindWithTag(std::string_view tag);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by slashes.
    std::string Path() const;

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    /// Its own flag; it is active in the hierarchy when all its parents' are set too.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_active; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *m_transform; }

    /// On an active object the component wakes inside this call.
    template <typename T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    Component& AddComponent(const TypeInfo& type);

    template <typename T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// In the order added, the transform first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Differs from its last value whenever a component was added or removed: for caches.
    uint32_t ComponentsVersion() const { return m_componentsVersion; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_components) {
            Collect(found)(*component);
        }
        return found;
    }

    /// Here or above, active or not.
    template <typename T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        const Transform* parent = m_transform->Parent();
        return found || !parent ? found : parent->Owner().GetComponentInParent<T>();
    }

    /// Here or below. `Inactive::Skip` leaves out the children whose own flag is off.
    template <typename T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return dynamic_cast<T*>(Search(Is<T>, inactive));
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        Search(Collect(found), inactive);
        return found;
    }

    /// Among all objects of the scene.
    template <typename T>
    static T* FindComponent(Inactive inactive = Inactive::Skip) {
        return dynamic_cast<T*>(SearchScene(Is<T>, inactive));
    }

    template <typename T>
    static std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        SearchScene(Collect(found), inactive);
        return found;
    }

    /// The first component that `accept` takes. It must leave the tree as it is.
    using Filter = std::function<bool(Component&)>;
    Component* Search(const Filter& accept, Inactive inactive) const;
    static Component* SearchScene(const Filter& accept, Inactive inactive);

    /// The tree that this object is in now outlives scene loads.
    void KeepAcrossScenes();

private:
    friend class Component;
    friend class SceneGraph;
    friend class Transform;

    /// Only the scene makes objects.
    struct Key {};

    template <typename T>
    static bool Is(Component& component) {
        return dynamic_cast<T*>(&component) != nullptr;
    }

    template <typename T>
    static auto Collect(std::vector<T*>& found) {
        return [&found](Component& component) {
            if (T* match = dynamic_cast<T*>(&component)) {
                found.push_back(match);
            }
            return false;
        };
    }

    /// Brings the activity of this object and all below it up to date, and tells the components.
    void RefreshActivity();
    void CollectActivityChanges(std::vector<Component*>& affected);
    void Notify(void (Component::*step)(), bool withChildren);

public:
    SceneObject(Key, std::string name);

    /// Asks for what a walk over many objects reads of each: the transform, the flags and the
    /// components' version, which lie together in front of the name. Inlined by force: a function
    /// that only asks for memory looks to the compiler as if it did nothing.
    [[gnu::always_inline]] void AskAhead() const {
        Prefetch(&m_transform);
        Prefetch(&m_dying);
    }

private:
    Transform* m_transform = nullptr;
    uint32_t m_componentsVersion = 0;
    int m_layer = Layers::Default;
    bool m_activeSelf = true;
    bool m_active = false;
    /// The root of a template, or of a tree still being put together: nothing in it wakes.
    bool m_dormant = false;
    bool m_kept = false;
    bool m_dying = false;
    size_t m_index = 0;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_name;
    std::string m_tag;
};

inline Transform& Component::GetTransform() const {
    return m_owner->GetTransform();
}

template <typename T>
T* Component::GetComponent() const {
    return m_owner->GetComponent<T>();
}

/// Destroys an object with all below it, or one component, at the end of the frame in which
/// `delay` seconds are up. Null, and what is already destroyed, is ignored.
void Destroy(Object* target, double delay = 0);
inline void Destroy(Object& target, double delay = 0) {
    Destroy(&target, delay);
}

/// The same inside this call. Handles turn null; the memory stays until the frame's end.
void DestroyNow(Object* target);
inline void DestroyNow(Object& target) {
    DestroyNow(&target);
}

/// A deep copy of an object or template, under the same name and with the same local placement.
/// It has what the field tables list, and references within the original lead into the copy.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool keepWorldPlacement = false);

/// The same, put at a place in the world before it wakes.
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);

/// Copies the component's object and returns the component's counterpart.
Component& InstantiateOwner(const Component& original, Transform* parent);

template <std::derived_from<Component> T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T&>(InstantiateOwner(original, parent));
}

}  // namespace Platform
