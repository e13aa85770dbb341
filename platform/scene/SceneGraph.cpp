/*
 * Keeps the scene's objects alive and drives their components from creation to release. An object
 * starts dormant and may wake once Enter links its tree into the scene; List then puts its
 * components on the raw pointer lists that Update and LateUpdate walk. Destruction has two stages:
 * what is destroyed is shut down and moved to m_destroyed at once, while its memory waits for
 * FreeDestroyed, which sweeps the update lists first. Because of that delay, a loop's pointers
 * stay valid even when a step destroys what they name.
 */
#include "platform/scene/SceneGraph.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Template.h"

namespace Platform {
namespace {

/// For loops whose bodies may destroy or move what is being walked.
std::vector<Handle<SceneObject>> OwnersOf(const std::vector<Transform*>& transforms) {
    std::vector<Handle<SceneObject>> owners;
    for (const Transform* transform : transforms) {
        // A handle turns null once its object is destroyed, which is why the loops over this list
        // test each entry again.
        owners.emplace_back(transform->Owner());
    }
    return owners;
}

}  // namespace

SceneGraph::SceneGraph() {
    RegisterSceneTypes();
}

SceneGraph& SceneGraph::Get() {
    static SceneGraph graph;
    return graph;
}

SceneObject& SceneGraph::CreateDormant(std::string name) {
    SceneObject& object =
        *m_objects.emplace_back(std::make_unique<SceneObject>(SceneObject::Key{}, std::move(name)));
    // The object remembers its own slot so that Bury can take it out of m_objects without a
    // search.
    object.m_index = m_objects.size() - 1;
    object.m_dormant = true;
    // Attach refuses a second transform by looking at m_transform, which is still null here and
    // lets this first one through.
    object.m_transform = &static_cast<Transform&>(Attach(object, TypeOf<Transform>()));
    object.m_transform->Link(nullptr);
    return object;
}

void SceneGraph::Enter(std::span<SceneObject* const> trees, Transform* parent) {
    if (parent && parent->Owner().m_dying) {
        // The callers have handed their trees over, so a refusal must destroy them, or they would
        // stay behind as dormant objects.
        for (SceneObject* tree : trees) {
            DestroyTree(*tree);
        }
        throw InvalidOperationError(fmt::format("\"{}\" is being destroyed and takes no children.",
                                                parent->Owner().Path()));
    }
    std::vector<Component*> affected;
    for (SceneObject* tree : trees) {
        tree->m_transform->Unlink();
        tree->m_dormant = false;
        tree->m_transform->Link(parent);
        tree->CollectActivityChanges(affected);
    }
    // Components are refreshed after all the trees are linked and flagged, so one that wakes finds
    // its sibling trees active too.
    for (Component* component : affected) {
        component->Refresh();
    }
    if (parent) {
        parent->Owner().Notify(&Component::OnChildrenChanged, false);
    }
}

Component& SceneGraph::Attach(SceneObject& owner, const TypeInfo& type) {
    std::unique_ptr<Object> made = type.Create ? type.Create() : nullptr;
    // The checks come before the owner is touched: on a throw, `made` frees the new object and the
    // component list is unchanged.
    if (!dynamic_cast<Component*>(made.get()) ||
        (owner.m_transform && type.Id == typeid(Transform))) {
        throw ArgumentError(fmt::format("{} cannot be added as a component", type.Name));
    }
    Component& component =
        *owner.m_components.emplace_back(static_cast<Component*>(made.release()));
    component.m_owner = &owner;
    ++owner.m_componentsVersion;
    return component;
}

void SceneGraph::DestroyLater(Object& target, double delay) {
    m_doomed.push_back({target, Time::Now() + delay});
}

void SceneGraph::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        DestroyTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*component);
    } else {
        throw ArgumentError("Only scene objects and components can be destroyed.");
    }
}

void SceneGraph::DestroyUnkept() {
    for (SceneObject* root : OwnersOf(Roots)) {
        // Destroying an earlier root runs component code, which may have destroyed this one,
        // marked it as kept or moved it under a parent.
        if (root && !root->m_kept && !root->m_transform->Parent()) {
            DestroyTree(*root);
        }
    }
}

void SceneGraph::DestroyTree(SceneObject& root) {
    if (root.m_dying) {
        return;
    }
    std::vector<SceneObject*> objects;
    // The whole tree is marked before the first Shutdown, so component code that runs there can no
    // longer add components to it or start its destruction again. Parents come before children in
    // the list, and shut down in that order.
    MarkDying(root, objects);
    for (SceneObject* object : objects) {
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            object->m_components[i]->Shutdown();
        }
    }
    // Read before Unlink, as the parent is still to be notified once the tree is gone.
    Transform* parent = root.m_transform->Parent();
    root.m_transform->Unlink();
    for (SceneObject* object : objects) {
        Bury(*object);
    }
    if (parent) {
        parent->Owner().Notify(&Component::OnChildrenChanged, false);
    }
}

void SceneGraph::DestroyComponent(Component& component) {
    SceneObject& owner = component.Owner();
    if (component.m_dying || owner.m_dying) {
        return;
    }
    if (&component == owner.m_transform) {
        throw InvalidOperationError(
            fmt::format("The transform of \"{}\" goes only with its object.", owner.Path()));
    }
    component.Shutdown();
    component.Retire();
    // The slot is looked up after Shutdown, because component code run there may add or remove
    // components of this owner and so shift the positions.
    const auto slot =
        std::ranges::find(owner.m_components, &component, &std::unique_ptr<Component>::get);
    m_destroyed.push_back(std::move(*slot));
    owner.m_components.erase(slot);
    ++owner.m_componentsVersion;
}

void SceneGraph::MarkDying(SceneObject& object, std::vector<SceneObject*>& marked) {
    // A subtree that is already dying is left out, since whoever marked it also buries it; burying
    // twice would use a stale index.
    if (std::exchange(object.m_dying, true)) {
        return;
    }
    marked.push_back(&object);
    for (Transform* child : object.m_transform->Children()) {
        MarkDying(child->Owner(), marked);
    }
}

void SceneGraph::Bury(SceneObject& object) {
    object.m_active = false;
    object.Retire();
    for (const auto& component : object.m_components) {
        component->Retire();
    }
    const size_t index = object.m_index;
    // The last object fills the gap, so removal takes constant time but does not keep the order.
    // With five objects and index 1, the object from slot 4 moves to slot 1 and has its index
    // corrected. For the last object itself the swap changes nothing.
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_index = index;
    m_destroyed.push_back(std::move(m_objects.back()));
    m_objects.pop_back();
}

void SceneGraph::List(Component& component) {
    if (!component.m_started) {
        m_starting.emplace_back(component);
    }
    // The flag stays set until DropIdle removes the entry, so a component switched off and on
    // again in between is not listed twice and does not run twice in a pass.
    if (!component.m_idleInUpdate && !std::exchange(component.m_listedForUpdate, true)) {
        m_updating.push_back(&component);
    }
    if (!component.m_idleInLateUpdate && !std::exchange(component.m_listedForLateUpdate, true)) {
        m_lateUpdating.push_back(&component);
    }
}

void SceneGraph::StartNew() {
    while (!m_starting.empty()) {
        // OnStart may enable further components; they land in the emptied m_starting and are
        // started by the next turn of the outer loop. A component switched off before its turn is
        // skipped with m_started still false, so List enters it again later.
        for (Component* component : std::exchange(m_starting, {})) {
            if (component && component->m_running && !std::exchange(component->m_started, true)) {
                component->Run(&Component::OnStart);
            }
        }
    }
}

void SceneGraph::Update() {
    RunAll(&Component::OnUpdate, m_updating);
}

void SceneGraph::LateUpdate() {
    RunAll(&Component::OnLateUpdate, m_lateUpdating);
}

void SceneGraph::RunAll(void (Component::*step)(), const std::vector<Component*>& listed) {
    StartNew();
    // Those enabled along the way are appended, and wait for the next pass.
    for (size_t i = 0, count = listed.size(); i < count; ++i) {
        // The list may grow and move its storage during a step, hence the index. Entries are
        // erased only by DropIdle, so a component that was stopped keeps its place and is passed
        // over.
        Component& component = *listed[i];
        if (component.m_running && component.m_started) {
            component.Run(step);
        }
    }
}

void SceneGraph::DestroyDue() {
    // By index: a destroy step may doom more.
    for (size_t i = 0; i < m_doomed.size(); ++i) {
        if (m_doomed[i].Time <= Time::Now()) {
            // The target is cleared before it is destroyed, so the entry is spent whatever happens
            // and the erase below removes it. Entries whose target died earlier are null as well
            // and go with them, due or not.
            if (Object* target = std::exchange(m_doomed[i].Target, nullptr)) {
                Log::Guard([&] { DestroyNow(*target); });
            }
        }
    }
    std::erase_if(m_doomed, [](const Doomed& doomed) { return !doomed.Target; });
}

void SceneGraph::DropIdle() {
    if (std::exchange(m_hasIdle, false)) {
        std::erase_if(m_updating, [](Component* component) {
            // Updating the flag while deciding keeps it equal to membership in the list, which
            // List relies on to add the component again.
            component->m_listedForUpdate = component->m_running && !component->m_idleInUpdate;
            return !component->m_listedForUpdate;
        });
        std::erase_if(m_lateUpdating, [](Component* component) {
            component->m_listedForLateUpdate =
                component->m_running && !component->m_idleInLateUpdate;
            return !component->m_listedForLateUpdate;
        });
    }
}

void SceneGraph::FreeDestroyed() {
    // A destructor may destroy more.
    do {
        // The update lists hold raw pointers, so they must lose their stopped components before
        // the memory goes.
        DropIdle();
        // The list is moved out first, so a destructor that destroys more appends to a fresh
        // m_destroyed instead of the one being cleared.
        std::exchange(m_destroyed, {}).clear();
    } while (!m_destroyed.empty());
}

void SceneGraph::BuryLeftovers() {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        SceneObject& object = *m_objects[i];
        if (!std::exchange(object.m_dying, true)) {
            for (size_t c = 0; c < object.m_components.size(); ++c) {
                object.m_components[c]->Shutdown();
            }
        }
    }
    while (!m_objects.empty()) {
        // Taking from the back makes the swap in Bury a no-op and ends when no object is left.
        Bury(*m_objects.back());
    }
    // They were all that the lists could still name.
    Roots.clear();
    DormantRoots.clear();
}

void SceneGraph::Clear() {
    DestroyUnkept();
    while (!m_objects.empty()) {
        const size_t left = m_objects.size();
        // Scene roots go first, kept ones included, and dormant trees such as templates follow
        // once no scene root remains.
        for (SceneObject* root : OwnersOf(Roots.empty() ? DormantRoots : Roots)) {
            if (root) {
                DestroyTree(*root);
            }
        }
        // A round that leaves the count unchanged has made no headway through the trees, so the
        // remaining objects are taken straight from m_objects.
        if (m_objects.size() == left) {
            BuryLeftovers();
        }
    }
    Tasks.Clear();
    FreeDestroyed();
    // Released after FreeDestroyed, because these assets must outlast the objects that use them.
    Templates.clear();
    m_doomed.clear();
    m_starting.clear();
}

}  // namespace Platform
