#pragma once

#include "animation/models/RawAnimationWriter.h"
#include "tools/baker/models/ModelSource.h"

namespace Baker {

/// The bones of a model, and the frames that its clips make of them. Besides the bones that the
/// source names there is always "Root", at the origin. The source must outlive the rig.
class Rig {
public:
    /// Throws a FormatError for a bone that does not hang, through its parents, on the root.
    explicit Rig(const ModelSource& source);

    /// An empty name is the root's. Throws a FormatError for an unknown one.
    int IndexOf(const std::string& bone) const;

    QM_AnimationSystem::BakedAnimation Animate() const;

private:
    struct Bone {
        std::string Name;
        int Parent = 0;
        Vector3 Pivot{0};
    };

    void AddChildrenOf(int parent);
    QM_AnimationSystem::BakedClip Sample(const std::string& name, const Clip& clip) const;
    QM_AnimationSystem::BakedFrame PoseAt(const Clip& clip, float time) const;

    const ModelSource& m_source;
    /// Parents come before their children.
    std::vector<Bone> m_bones;
};

}  // namespace Baker
