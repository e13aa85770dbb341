#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TaskScheduler.h"

namespace Platform {

/// Owns every scene object and takes the components through their steps. It is the scene library's
/// own; others go through SceneObject, Scenes and FrameLoop.
class SceneGraph {
public:
    static SceneGraph& Get();

    /// A root outside the scene, under which nothing wakes until it enters.
    SceneObject& CreateDormant(std::string name);

    /// Puts dormant trees under `parent`, or among the scene's roots, and then wakes them.
    void Enter(std::span<SceneObject* const> trees, Transform* parent);

    /// Adds a component and no more: it does not wake, and brings no others along.
    Component& Attach(SceneObject& owner, const TypeInfo& type);

    void DestroyLater(Object& target, double delay);
    void DestroyNow(Object& target);
    void DestroyUnkept();

    /// Puts a component that was just enabled on the lists of those to start and update.
    void List(Component& component);
    /// Says that a listed component is no longer running, or has nothing to do in a step.
    void Unlist() { m_hasIdle = true; }

    void StartNew();
    void Update();
    void LateUpdate();
    void DestroyDue();

    /// Frees what was destroyed. No component's code may be on the stack.
    void FreeDestroyed();
    void Clear();

    std::vector<Transform*> Roots;
    std::vector<Transform*> DormantRoots;
    TaskScheduler Tasks;
    /// Assets that must stay loaded for as long as their objects exist.
    std::vector<std::shared_ptr<void>> Templates;

private:
    struct Doomed {
        Handle<Object> Target;
        double Time;
    };

    SceneGraph();

    void RunAll(void (Component::*step)(), const std::vector<Component*>& listed);
    void DestroyTree(SceneObject& root);
    void DestroyComponent(Component& component);
    static void MarkDying(SceneObject& object, std::vector<SceneObject*>& marked);
    void Bury(SceneObject& object);
    /// What a destruction or a move that a failure cut short has left where no tree leads to it, or
    /// marked as dying already, goes as it stands, as the clearing of the scene would otherwise
    /// wait for it for ever.
    void BuryLeftovers();
    void DropIdle();

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<std::unique_ptr<Object>> m_destroyed;
    std::vector<Doomed> m_doomed;
    std::vector<Handle<Component>> m_starting;
    /// Those that run each step, in the order in which they were enabled.
    std::vector<Component*> m_updating;
    std::vector<Component*> m_lateUpdating;
    bool m_hasIdle = false;
};

}  // namespace Platform
