#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Prefetch.h"
#include "platform/geometry/Matrix.h"
#include "platform/scene/Component.h"

namespace Platform {

/// An object's place in space and in the tree; every object has exactly one. World values are
/// worked out when asked for and kept until something above them changes.
class Transform final : public Component {
public:
    static void Describe(FieldTable<Transform>& table);

    const Vector3& LocalPosition() const { return m_localPosition; }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    const Vector3& LocalScale() const { return m_localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const { return PositionOf(LocalToWorld()); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// Exact unless a parent's uneven scale skews it.
    Vector3 WorldScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees);

    Vector3 Right() const { return Rotation() * Direction::Right; }
    Vector3 Up() const { return Rotation() * Direction::Up; }
    Vector3 Forward() const { return Rotation() * Direction::Forward; }
    void LookAt(const Vector3& point, const Vector3& up = Direction::Up);

    const Matrix4& LocalToWorld() const {
        if (m_stale) {
            Recompute();
        }
        return m_localToWorld;
    }
    Matrix4 WorldToLocal() const { return Inverse(LocalToWorld()); }

    /// Asks for what moving it or walking through it reads: its listener, local placement, parent
    /// and children. Inlined by force, or else the compiler, which sees it change nothing, drops
    /// its calls.
    [[gnu::always_inline]] void AskAhead() const {
        Prefetch(&m_moveListener);
        Prefetch(&m_parent);
        Prefetch(&m_children);
    }

    /// Differs from its last value whenever LocalToWorld may: for caches.
    uint32_t Version() const;

    /// Grows whenever any transform moves whose world values had been read: while it stands still,
    /// a cache over many transforms is good.
    static uint64_t ChangeCount() { return s_changeCount; }

    /// A component of its object to tell, by OnMoved, whenever the local position changes; one at a
    /// time, and null for none. It must stop listening before it is destroyed.
    void SetMoveListener(Component* listener) { m_moveListener = listener; }
    Component* MoveListener() const { return m_moveListener; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Transform* Parent() const { return m_parent; }
    Transform& Root();

    /// Becomes the last child; null makes it a root. Throws an InvalidOperationError for a parent
    /// that lies below it or is being destroyed.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);

    /// Live: copy it before a loop that adds, moves or at once destroys children.
    const std::vector<Transform*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform& Child(int index) const;

    /// The index of the first child from `from` on whose own active flag is set, or the number of
    /// children if there is none: for walks that pass over the inactive children without reaching
    /// them.
    size_t NextActiveChild(size_t from) const {
        const size_t count = m_children.size();
        if (from >= count) {
            return count;
        }
        size_t word = from / 64;
        uint64_t bits = m_activeChildren[word] & (~uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word == m_activeChildren.size()) {
                return count;
            }
            bits = m_activeChildren[word];
        }
        return word * 64 + static_cast<size_t>(std::countr_zero(bits));
    }

    /// True for `other` itself too.
    bool IsChildOf(const Transform& other) const;

    /// By a path of names such as "Panel/Label", active or not; ".." goes up. Null if none.
    Transform* Find(std::string_view path) const;

    int SiblingIndex() const;
    /// Clamps the index.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

private:
    friend class SceneGraph;
    friend class SceneObject;

    void Invalidate();
    void Recompute() const;
    std::vector<Transform*>& Siblings() const;
    /// Its index among its siblings.
    size_t PlaceAmongSiblings() const;
    void NoteActiveSelf(bool active);
    void Link(Transform* parent);
    void Unlink();
    void SetWorldPlacement(const Vector3& position, const Quaternion& rotation,
                           const Vector3& scale);

    static inline uint64_t s_changeCount = 0;

    /// Everything below a stale transform is stale too, so marking stops at the first one.
    mutable bool m_stale = true;
    mutable uint32_t m_version = 0;
    /// Near the object's front, with the owner: what a walk over many transforms reads first.
    Component* m_moveListener = nullptr;
    Vector3 m_localPosition{0};
    Quaternion m_localRotation = IdentityRotation;
    Vector3 m_localScale{1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix4 m_localToWorld{1};
    /// A bit for each child, in the same order, set while the child's own active flag is. Bits past
    /// the last child are clear.
    std::vector<uint64_t> m_activeChildren;
    /// Where it stood among its siblings when last looked for: where to look first.
    mutable uint32_t m_siblingHint = 0;
};

}  // namespace Platform
