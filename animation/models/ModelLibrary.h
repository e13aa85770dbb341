#pragma once

#include <deque>

#include "animation/models/RawAnimation.h"
#include "animation/models/VertexCacheFactory.h"

namespace QM_AnimationSystem {

struct LoadedModel {
    std::shared_ptr<const AnimationUnitData> Data;
    std::shared_ptr<const AnimationInfo> Info;
    /// By mesh effect.
    VertexCaches Caches;
};

/// The models that have been loaded, by type id, and the raw animations that they share.
class ModelLibrary {
public:
    const std::vector<std::string>& Names() const { return m_prototypeNames; }
    const std::deque<LoadedModel>& Models() const { return m_models; }

    /// Gives the model the next type id.
    void Add(std::string name, LoadedModel model);

    // Null when there is none.
    const LoadedModel* Find(int typeId) const { return EntryAt(m_models, typeId); }
    const LoadedModel* Find(std::string_view name) const;
    const RawAnimation* FindAnimation(int index) const { return EntryAt(m_animations, index); }
    const RawAnimation* FindAnimation(std::string_view name) const;

    /// Reads the file unless one of its name has been read. Throws an Error for an invalid one.
    const RawAnimation& AnimationOf(const Platform::TextAsset& file);

private:
    std::vector<std::string> m_prototypeNames;
    std::deque<LoadedModel> m_models;
    std::deque<RawAnimation> m_animations;
};

}  // namespace QM_AnimationSystem
