#pragma once

#include "animation/BaseAnimator.h"
#include "platform/scene/Task.h"

namespace QM_AnimationSystem {

/// What every manager of models, effects or beams offers. A resource is known by its type id and
/// an instance by its unit id; positions and rotations are in world space.
///
/// An id that is not live is harmless: commands do nothing, spawns give NoId, and questions get
/// false, zero or the identity. Main thread only.
class AnimationManager {
public:
    virtual ~AnimationManager() = default;

    /// Prepares for a level.
    virtual void Init() = 0;

    /// Nothing is drawn before this has ended. A resource that cannot be loaded is logged, and the
    /// others still load. The task must not outlive the manager.
    virtual Platform::Task ASyncLoadUnits(std::vector<std::string> unitNames) = 0;

    /// NoId for a name that was not loaded.
    int GetAnimationTypeId(std::string_view unitTypeName) const;

    /// Returns the unit id. The instance stays, also when it has finished playing, until it is
    /// removed. `unitNum` is not used.
    virtual int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                             const Quaternion& rotation, const Vector3& scale = Vector3(1)) = 0;
    int SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale = Vector3(1));
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale, const Color& tintColor);
    int SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale, const Color& tintColor);

    virtual void RemoveUnit(int unitId) = 0;

    /// Live instances.
    virtual int UnitCount() const = 0;

    /// Null for an id that is not live.
    virtual BaseAnimator* FindAnimator(int unitId) const = 0;

    void Play(int unitId);
    void PlayClip(int unitId, int clipId);
    void PlayClip(int unitId, std::string_view clipName);
    /// `start` and `end` are fractions of the clip's length.
    void PlayClip(int unitId, int clipId, float start, float end, bool isLooping);

    /// The instance stays, and is still drawn.
    void Stop(int unitId);

    /// Whether it is stopped, was never played, or has come to the end of a clip without a loop.
    bool IsFinishPlaying(int unitId) const;

    void UpdateUnitTransform(int unitId, const Vector3& curPosition, const Quaternion& curRotation);
    void UpdateUnitTransform(int unitId, const Vector3& curPosition, const Quaternion& curRotation,
                             const Vector3& curScale);

    void SetUnitTintColor(int unitId, const Color& tintColor);
    void SetUnitAnimationSpeed(int unitId, float speed);

    // Only models have attachments. Where there is no such attachment, the instance's own place
    // stands in for it.

    virtual int GetAttachmentId(int unitTypeId, std::string_view attachmentName) const;
    virtual std::vector<std::string> GetAttachmentNames(int unitTypeId) const;
    virtual Matrix4 GetAttachmentMatrix(int unitId, int attachmentId) const;
    virtual Pose GetAttachmentPositionAndRotation(int unitId, int attachmentId) const;
    Matrix4 GetAttachmentMatrix(int unitId, std::string_view attachmentName) const;
    Pose GetAttachmentPositionAndRotation(int unitId, std::string_view attachmentName) const;

protected:
    /// The loaded names; a name's position is its type id.
    virtual const std::vector<std::string>& TypeNames() const = 0;

    /// Empty, which no resource is called, for an unknown type.
    std::string_view NameOf(int unitTypeId) const;

private:
    int AttachmentIdOf(int unitId, std::string_view attachmentName) const;
    Matrix4 OwnMatrix(int unitId) const;
    Pose OwnPose(int unitId) const;
};

}  // namespace QM_AnimationSystem
