/*
 * Keeps loaded models and their names in two lists that grow together, so that one position, the
 * type id, serves both, and reads a raw animation only when none of its name is held yet.
 */
#include "animation/models/ModelLibrary.h"

#include <algorithm>

namespace QM_AnimationSystem {

void ModelLibrary::Add(std::string name, LoadedModel model) {
    m_prototypeNames.push_back(std::move(name));
    m_models.push_back(std::move(model));
}

const LoadedModel* ModelLibrary::Find(std::string_view name) const {
    return Find(IndexOf(m_prototypeNames, name));
}

const RawAnimation* ModelLibrary::FindAnimation(std::string_view name) const {
    const auto found = std::ranges::find_if(
        m_animations, [&](const RawAnimation& animation) { return animation.Bones.Name == name; });
    return found == m_animations.end() ? nullptr : &*found;
}

const RawAnimation& ModelLibrary::AnimationOf(const Platform::TextAsset& file) {
    const RawAnimation* known = FindAnimation(file.Name);
    // Growing a deque at its end leaves references to its elements valid, so those returned
    // earlier still hold. When Read throws, nothing is added.
    return known ? *known : m_animations.emplace_back(RawAnimation::Read(file.Name, file.Bytes));
}

}  // namespace QM_AnimationSystem
