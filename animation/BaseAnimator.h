#pragma once

#include "animation/Types.h"

namespace QM_AnimationSystem {

/// The pose and playback state of one instance that a manager shows. Its manager owns it.
class BaseAnimator {
public:
    BaseAnimator(int id, std::string type) : id(id), type(std::move(type)) {}
    BaseAnimator(int id, std::string type, const Vector3& rootPosition)
        : m_rootPosition(rootPosition), m_instanceId(id), UnitType(std::move(type)) {}

    virtual ~BaseAnimator() = default;
    BaseAnimator(const BaseAnimator&) = delete;
    BaseAnimator& operator=(const BaseAnimator&) = delete;

    virtual bool IsPlaying() const { return m_isPlaying; }

    /// Called just before the manager lets go of it.
    virtual void Destroy() = 0;

    virtual void Play(std::string_view clipName) = 0;
    virtual void Play(int clipId) = 0;
    /// `start` and `end` are fractions of the clip's length.
    virtual void Play(int clipId, float start, float end, bool isLooping) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual int GetClipCount() const = 0;

    virtual void SetTintColor(const Color& color) = 0;

    /// Brings what is shown in line with root position, root rotation and scale.
    virtual void UpdateMatrix() = 0;
    virtual Matrix4 LocalToWorldMatrix() const = 0;

    /// Takes a pose that comes without a scale.
    virtual void Move(const Vector3& position, const Quaternion& rotation);
    void Place(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    int GetId() const { return m_instanceId; }
    void SetEnable(bool enable) { Enabled = enable; }

    bool IsVisibale() const { return m_isVisibale; }
    void SetIsVisibale(bool visible) { m_isVisibale = visible; }

    const Vector3& RootPosition() const { return m_rootPosition; }
    void SetRootPosition(const Vector3& position) { m_rootPosition = position; }

    /// Always of length 1; a zero quaternion is stored as the identity.
    const Quaternion& RootRotation() const { return m_rootRotation; }
    void SetRootRotation(const Quaternion& rotation);

    float Speed = 1;
    Vector3 Scale{1};

protected:
    bool m_isPlaying = false;

private:
    Vector3 m_rootPosition{0};
    Quaternion m_rootRotation = Platform::IdentityRotation;
    int m_instanceId = 0;

public:
    /// The resource that it shows.
    std::string Name;
    int Layer = 0;
    bool Enabled = false;

    // What the constructors were given. Neither id is the unit id, which only the manager knows.
    std::string UnitType;
    int id = 0;
    std::string type;

protected:
    /// Last, so that what drawing reads of a derived animator can follow it in the same lines.
    bool m_isVisibale = true;
};

}  // namespace QM_AnimationSystem
