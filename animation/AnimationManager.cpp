/*
 * Carries out the commands and queries that work alike for every kind of manager, on top of what a
 * derived class supplies: the list of loaded names, the spawn by name and the lookup of an
 * animator. Type ids are turned into names before a spawn, and unit ids go through FindAnimator on
 * each call, so no animator pointer is kept here. Attachment queries by name first resolve to an
 * id and fall back on the instance's own transform.
 */
#include "animation/AnimationManager.h"

namespace QM_AnimationSystem {

int AnimationManager::GetAnimationTypeId(std::string_view unitTypeName) const {
    return IndexOf(TypeNames(), unitTypeName);
}

std::string_view AnimationManager::NameOf(int unitTypeId) const {
    const std::string* name = EntryAt(TypeNames(), unitTypeId);
    // The view points into the string that TypeNames holds, so it is good only as long as that
    // list is left unchanged.
    return name ? *name : std::string_view();
}

int AnimationManager::SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                                   const Quaternion& rotation, const Vector3& scale) {
    const std::string* name = EntryAt(TypeNames(), unitTypeId);
    // Passing a string picks the virtual overload by name, which does the real work. An id out of
    // range, such as -1 or the length of the list, never gets there.
    return name ? SpawnNewUnit(*name, unitNum, position, rotation, scale) : NoId;
}

int AnimationManager::SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                                   const Quaternion& rotation, const Vector3& scale,
                                   const Color& tintColor) {
    const int unitId = SpawnNewUnit(unitType, unitNum, position, rotation, scale);
    // After a failed spawn unitId is NoId, for which no animator is found, so the tint is dropped
    // and the caller still gets NoId.
    SetUnitTintColor(unitId, tintColor);
    return unitId;
}

int AnimationManager::SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                                   const Quaternion& rotation, const Vector3& scale,
                                   const Color& tintColor) {
    const int unitId = SpawnNewUnit(unitTypeId, unitNum, position, rotation, scale);
    SetUnitTintColor(unitId, tintColor);
    return unitId;
}

void AnimationManager::Play(int unitId) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Play();
    }
}

void AnimationManager::PlayClip(int unitId, int clipId) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Play(clipId);
    }
}

void AnimationManager::PlayClip(int unitId, std::string_view clipName) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Play(clipName);
    }
}

void AnimationManager::PlayClip(int unitId, int clipId, float start, float end, bool isLooping) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Play(clipId, start, end, isLooping);
    }
}

void AnimationManager::Stop(int unitId) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Stop();
    }
}

bool AnimationManager::IsFinishPlaying(int unitId) const {
    const BaseAnimator* animator = FindAnimator(unitId);
    // An id that is not live gives false, so a loop that waits for the end of a unit removed in
    // the meantime would not stop by this answer alone.
    return animator && !animator->IsPlaying();
}

void AnimationManager::UpdateUnitTransform(int unitId, const Vector3& curPosition,
                                           const Quaternion& curRotation) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        // Move is virtual, so an animator may handle a pose without a scale in its own way; the
        // base version keeps the stored scale.
        animator->Move(curPosition, curRotation);
    }
}

void AnimationManager::UpdateUnitTransform(int unitId, const Vector3& curPosition,
                                           const Quaternion& curRotation, const Vector3& curScale) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Place(curPosition, curRotation, curScale);
    }
}

void AnimationManager::SetUnitTintColor(int unitId, const Color& tintColor) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->SetTintColor(tintColor);
    }
}

void AnimationManager::SetUnitAnimationSpeed(int unitId, float speed) {
    if (BaseAnimator* animator = FindAnimator(unitId)) {
        animator->Speed = speed;
    }
}

int AnimationManager::GetAttachmentId(int, std::string_view) const {
    return NoId;
}

std::vector<std::string> AnimationManager::GetAttachmentNames(int) const {
    return {};
}

Matrix4 AnimationManager::GetAttachmentMatrix(int unitId, int) const {
    return OwnMatrix(unitId);
}

Pose AnimationManager::GetAttachmentPositionAndRotation(int unitId, int) const {
    return OwnPose(unitId);
}

Matrix4 AnimationManager::GetAttachmentMatrix(int unitId, std::string_view attachmentName) const {
    const int attachmentId = AttachmentIdOf(unitId, attachmentName);
    // NoId is caught here, so the virtual overload by id is not asked for attachment -1.
    return attachmentId == NoId ? OwnMatrix(unitId) : GetAttachmentMatrix(unitId, attachmentId);
}

Pose AnimationManager::GetAttachmentPositionAndRotation(int unitId,
                                                        std::string_view attachmentName) const {
    const int attachmentId = AttachmentIdOf(unitId, attachmentName);
    return attachmentId == NoId ? OwnPose(unitId)
                                : GetAttachmentPositionAndRotation(unitId, attachmentId);
}

int AnimationManager::AttachmentIdOf(int unitId, std::string_view attachmentName) const {
    const BaseAnimator* animator = FindAnimator(unitId);
    // Attachments are looked up by type, so the animator's Name is turned back into a type id by a
    // search through the loaded names. Callers that ask often can keep the attachment id and skip
    // both searches.
    return animator ? GetAttachmentId(GetAnimationTypeId(animator->Name), attachmentName) : NoId;
}

Matrix4 AnimationManager::OwnMatrix(int unitId) const {
    const BaseAnimator* animator = FindAnimator(unitId);
    // Matrix4(1) is the identity: the point (2, 0, 5) stays (2, 0, 5).
    return animator ? animator->LocalToWorldMatrix() : Matrix4(1);
}

Pose AnimationManager::OwnPose(int unitId) const {
    const BaseAnimator* animator = FindAnimator(unitId);
    return animator ? Pose{animator->RootPosition(), animator->RootRotation()} : Pose{};
}

}  // namespace QM_AnimationSystem
