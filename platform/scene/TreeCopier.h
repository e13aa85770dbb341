#pragma once

#include <unordered_map>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform {

/// Makes the deep copy behind `Instantiate` and nested templates.
class TreeCopier : private Resolver {
public:
    /// The copy is dormant.
    SceneObject& Copy(const SceneObject& original);

    /// What stands for `original` in the copy: itself, when it lies outside the tree.
    Object* CounterpartOf(const Object* original) const;

private:
    SceneObject& CopyStructure(const SceneObject& original);
    Object* FindObject(const Value& reference, const TypeInfo& wanted) const override;

    std::vector<Component*> m_originals;
    std::unordered_map<const Object*, Object*> m_counterparts;
};

}  // namespace Platform
