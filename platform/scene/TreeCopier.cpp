/*
 * Copies an object tree in two passes. CopyStructure first makes the objects and components and
 * pairs each original with its copy in m_counterparts; Copy then writes out the fields of each
 * original component and reads them into its counterpart, with the copier itself as resolver. That
 * way a reference within the tree lands on the copy, and one that leads outside stays as it was.
 * The free functions work out the placement while the copy is still dormant, and only then enter
 * it under its parent.
 */
#include "platform/scene/TreeCopier.h"

#include "platform/scene/SceneGraph.h"

namespace Platform {
namespace {

SceneObject& Enter(SceneObject& copy, Transform* parent) {
    SceneObject* const trees[] = {&copy};
    SceneGraph::Get().Enter(trees, parent);
    return copy;
}

/// Sets the local placement that will come out as this one once the copy is under `parent`.
void Place(SceneObject& copy, const Vector3& position, const Quaternion& rotation,
           const Transform* parent) {
    Transform& transform = copy.GetTransform();
    transform.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    transform.SetLocalRotation(parent ? Inverse(parent->Rotation()) * rotation : rotation);
}

}  // namespace

SceneObject& TreeCopier::Copy(const SceneObject& original) {
    SceneObject& copy = CopyStructure(original);
    try {
        // Fields wait until the whole structure stands, because a component may refer to an object
        // or component that comes later in the tree.
        for (Component* component : m_originals) {
            const TypeInfo& type = component->GetType();
            type.Read(type.Write(type.InstanceOf(component)),
                      type.InstanceOf(CounterpartOf(component)), *this);
        }
    } catch (...) {
        DestroyNow(copy);
        throw;
    }
    return copy;
}

Object* TreeCopier::CounterpartOf(const Object* original) const {
    const auto found = m_counterparts.find(original);
    // A null reference is never in the map either, so it comes back as null.
    return found == m_counterparts.end() ? const_cast<Object*>(original) : found->second;
}

SceneObject& TreeCopier::CopyStructure(const SceneObject& original) {
    SceneObject& copy = SceneGraph::Get().CreateDormant(original.Name());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    m_counterparts[&original] = &copy;
    for (const auto& component : original.Components()) {
        m_originals.push_back(component.get());
        // A new object already has its transform, so that one is paired up rather than attached a
        // second time.
        m_counterparts[component.get()] =
            component.get() == &original.GetTransform()
                ? &copy.GetTransform()
                : &SceneGraph::Get().Attach(copy, component->GetType());
    }
    for (const Transform* child : original.GetTransform().Children()) {
        Enter(CopyStructure(child->Owner()), &copy.GetTransform());
    }
    return copy;
}

Object* TreeCopier::FindObject(const Value& reference, const TypeInfo&) const {
    return CounterpartOf(reference.AsObject());
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool keepWorldPlacement) {
    SceneObject& copy = TreeCopier().Copy(original);
    if (keepWorldPlacement) {
        const Transform& source = original.GetTransform();
        const Vector3 outer = parent ? parent->WorldScale() : Vector3(1);
        Place(copy, source.Position(), source.Rotation(), parent);
        // A local scale is multiplied by the parent's, so a world scale of 6 under a parent of
        // scale 2 needs a local 3. With a zero on one axis there is nothing to divide by, and the
        // scale stays as copied.
        if (outer.x != 0 && outer.y != 0 && outer.z != 0) {
            copy.GetTransform().SetLocalScale(source.WorldScale() / outer);
        }
    }
    return Enter(copy, parent);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    SceneObject& copy = TreeCopier().Copy(original);
    Place(copy, position, rotation, parent);
    return Enter(copy, parent);
}

Component& InstantiateOwner(const Component& original, Transform* parent) {
    // The copier is kept by name here, since its map is needed after the copy to find the
    // component that matches the original.
    TreeCopier copier;
    Enter(copier.Copy(original.Owner()), parent);
    return static_cast<Component&>(*copier.CounterpartOf(&original));
}

}  // namespace Platform
