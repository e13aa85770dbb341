/*
 * Keeps each object's local placement and derives world values from it through the parents. A
 * change marks the transform and what lies below it stale; the next read of a matrix recomputes
 * it, parents first. Tree edits take a transform out of one sibling list and append it to another,
 * while a parallel bit list on the parent records which children are active. List, bits and
 * sibling hint must therefore change together, and which list applies depends on the parent
 * pointer and, for roots, the dormant flag.
 */
#include "platform/scene/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/scene/SceneGraph.h"

namespace Platform {
namespace {

/// Zero along an axis whose scale is zero.
Vector3 Divide(const Vector3& v, const Vector3& scale) {
    const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

/// Makes room for one more bit at `at` among the first `count`, which move up by one.
void InsertBit(std::vector<uint64_t>& bits, size_t count, size_t at, bool value) {
    // A full last word, or an empty list, needs another: with 64 bits in use, the 65th opens the
    // second word.
    if (count % 64 == 0) {
        bits.push_back(0);
    }
    const size_t first = at / 64;
    // From the top down, so that each word takes the highest bit of the one below before that word
    // shifts.
    for (size_t word = bits.size() - 1; word > first; --word) {
        bits[word] = bits[word] << 1 | bits[word - 1] >> 63;
    }
    const uint64_t below = (uint64_t{1} << (at % 64)) - 1;
    const uint64_t kept = bits[first] & below;
    // Bits 1011 with a 0 put in at 2 become 10011: the lowest two stay, the set bit at 3 moves to
    // 4.
    bits[first] = kept | (bits[first] & ~below) << 1 | uint64_t{value} << (at % 64);
}

/// Takes out the bit at `at` among the first `count`; those above move down by one.
void EraseBit(std::vector<uint64_t>& bits, size_t count, size_t at) {
    const size_t first = at / 64;
    const uint64_t below = (uint64_t{1} << (at % 64)) - 1;
    // The shift moves the bit at `at` to `at - 1`, where the mask drops it: 10011 without bit 2
    // becomes 1011.
    const uint64_t above = bits[first] >> 1 & ~below;
    bits[first] = (bits[first] & below) | above;
    for (size_t word = first; word + 1 < bits.size(); ++word) {
        bits[word] |= bits[word + 1] << 63;
        bits[word + 1] >>= 1;
    }
    // The last word has run empty: going from 65 bits to 64 leaves one word, from 1 to 0 none.
    if ((count - 1) % 64 == 0) {
        bits.pop_back();
    }
}

/// Whether a turn by the identity gives back the same bits: it adds zeros, which leave every finite
/// component as it is but a negative zero, which they may make positive.
bool KeptByIdentityTurn(const Vector3& v) {
    const auto kept = [](float c) { return std::isfinite(c) && !(c == 0 && std::signbit(c)); };
    return kept(v.x) && kept(v.y) && kept(v.z);
}

bool IsPositiveZero(const Vector3& v) {
    // Compares bits because -0 equals 0, yet subtracting -0 turns a -0 into 0 and so is not a step
    // to skip.
    const auto zero = [](float c) { return std::bit_cast<uint32_t>(c) == 0; };
    return zero(v.x) && zero(v.y) && zero(v.z);
}

}  // namespace

void Transform::Describe(FieldTable<Transform>& table) {
    using T = Transform;
    table.Property("LocalPosition", &T::LocalPosition, &T::SetLocalPosition)
        .Property("LocalRotation", &T::LocalRotation, &T::SetLocalRotation)
        .Property("LocalScale", &T::LocalScale, &T::SetLocalScale);
    table.Property("LocalEulerAngles", &T::LocalEulerAngles, &T::SetLocalEulerAngles).NotCopied();
    table.Property("Position", &T::Position, &T::SetPosition).NotCopied();
    table.Property("Rotation", &T::Rotation, &T::SetRotation).NotCopied();
    table.Property("EulerAngles", &T::EulerAngles, &T::SetEulerAngles).NotCopied();
    table.Property("SiblingIndex", &T::SiblingIndex, &T::SetSiblingIndex).NotCopied();
    table.Property("Parent", &T::Parent, [](T& self, T* parent) { self.SetParent(parent); })
        .NotCopied();
    table.Property("WorldScale", &T::WorldScale)
        .Property("Right", &T::Right)
        .Property("Up", &T::Up)
        .Property("Forward", &T::Forward)
        .Property("Root", &T::Root)
        .Property("ChildCount", &T::ChildCount)
        .Method("Child", &T::Child)
        .Method("Find", &T::Find)
        .Method("IsChildOf", &T::IsChildOf)
        .Method("SetSiblingIndex", &T::SetSiblingIndex)
        .Method("SetAsFirstSibling", &T::SetAsFirstSibling)
        .Method("SetAsLastSibling", &T::SetAsLastSibling)
        .Method("TransformPoint", &T::TransformPoint)
        .Method("InverseTransformPoint", &T::InverseTransformPoint)
        .Method("TransformDirection", &T::TransformDirection)
        .Method("InverseTransformDirection", &T::InverseTransformDirection)
        .Method("SetParent",
                [](T& self, T* parent, std::optional<bool> keepWorldPlacement) {
                    self.SetParent(parent, keepWorldPlacement.value_or(true));
                })
        .Method("LookAt", [](T& self, Vector3 point, std::optional<Vector3> up) {
            self.LookAt(point, up.value_or(Direction::Up));
        });
}

Vector3 Transform::LocalEulerAngles() const {
    return Platform::EulerAngles(m_localRotation);
}

void Transform::SetLocalPosition(const Vector3& position) {
    if (std::exchange(m_localPosition, position) != position) {
        Invalidate();
        if (m_moveListener) {
            m_moveListener->OnMoved();
        }
    }
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Fixed-point rotations are a little short of unit length, which would skew the matrix.
    const bool isUnit = std::abs(glm::dot(rotation, rotation) - 1) < 1e-6f;
    // `dot` gives the squared length: at length 0.999 it is 0.998, off by 0.002, so the rotation
    // is normalised. One within the tolerance keeps its exact bits, so setting it again changes
    // nothing.
    const Quaternion unit = isUnit ? rotation : Normalized(rotation);
    if (std::exchange(m_localRotation, unit) != unit) {
        Invalidate();
    }
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (std::exchange(m_localScale, scale) != scale) {
        Invalidate();
    }
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Euler(degrees));
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

Vector3 Transform::EulerAngles() const {
    return Platform::EulerAngles(Rotation());
}

Vector3 Transform::WorldScale() const {
    if (!m_parent) {
        return m_localScale;
    }
    // Turning the world matrix back by the world rotation leaves the scale on the diagonal, sign
    // included. Only the diagonal is read, so any skew beside it is lost.
    const glm::mat3 unturned = glm::mat3_cast(Inverse(Rotation())) * glm::mat3(LocalToWorld());
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_parent ? Inverse(m_parent->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    if (!Approximately(point, Position())) {
        SetRotation(LookRotation(point - Position(), up));
    }
}

uint32_t Transform::Version() const {
    // The version rises only in `Recompute`, so a pending change must be worked out first. Three
    // moves between two calls raise it by one.
    LocalToWorld();
    return m_version;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Platform::TransformPoint(LocalToWorld(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Level by level: far cheaper than inverting a matrix, and a flat axis spares the other two.
    // Most levels above a widget stand unturned and unscaled at their parent's origin: each step
    // that could not change a bit of the point is left out.
    Vector3 point = m_parent ? m_parent->InverseTransformPoint(world) : world;
    // Position, rotation and scale come off in that order. For an unturned root at (1, 0, 0) with
    // scale 2, world (5, 0, 0) becomes (4, 0, 0), then (2, 0, 0).
    if (!IsPositiveZero(m_localPosition)) {
        point -= m_localPosition;
    }
    if (m_localRotation != IdentityRotation || !KeptByIdentityTurn(point)) {
        point = Inverse(m_localRotation) * point;
    }
    return m_localScale == Vector3(1) ? point : Divide(point, m_localScale);
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Inverse(Rotation()) * world;
}

Transform& Transform::Root() {
    return m_parent ? m_parent->Root() : *this;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == m_parent || Owner().m_dying) {
        return;
    }
    if (parent && (parent->IsChildOf(*this) || parent->Owner().m_dying)) {
        throw InvalidOperationError(fmt::format("\"{}\" cannot become a child of \"{}\".",
                                                Owner().Path(), parent->Owner().Path()));
    }
    // Read before unlinking, which cuts the parents that these values and the old root are found
    // through.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    Transform* const oldParent = m_parent;
    const SceneObject& oldRoot = Root().Owner();

    Unlink();
    // A child that becomes a root takes both flags from its old root; under a parent they are
    // cleared. This must stand between the two calls, as the dormant flag picks the root list:
    // `Unlink` needs the old value, `Link` the new one.
    Owner().m_kept = !parent && oldRoot.m_kept;
    Owner().m_dormant = !parent && oldRoot.m_dormant;
    Link(parent);
    if (keepWorldPlacement) {
        SetWorldPlacement(position, rotation, scale);
    }

    Owner().RefreshActivity();
    Owner().Notify(&Component::OnParentChanged, true);
    for (Transform* changed : {oldParent, parent}) {
        if (changed) {
            changed->Owner().Notify(&Component::OnChildrenChanged, false);
        }
    }
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw ArgumentOutOfRangeError(
            fmt::format("\"{}\" has no child number {}.", Owner().Path(), index));
    }
    return *m_children[index];
}

bool Transform::IsChildOf(const Transform& other) const {
    return this == &other || (m_parent && m_parent->IsChildOf(other));
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return &GetTransform();
    }
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // The last name leaves an empty rest, for which the call on the child returns the child
    // itself.
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    if (name == ".") {
        return Find(rest);
    }
    if (name == "..") {
        return m_parent ? m_parent->Find(rest) : nullptr;
    }
    for (const Transform* child : m_children) {
        // Siblings may share a name: if the first "Panel" has no "Label", the search goes on to
        // the next one.
        if (Transform* found = child->Owner().Name() == name ? child->Find(rest) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    return static_cast<int>(PlaceAmongSiblings());
}

void Transform::SetSiblingIndex(int index) {
    if (Owner().m_dying) {
        return;
    }
    std::vector<Transform*>& siblings = Siblings();
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    // `to` is the final index, after removal: A B C D with A sent to 2 becomes B C A D.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, this);
    m_siblingHint = static_cast<uint32_t>(to);
    if (m_parent) {
        // The list is back at full size here, so the erase counts all the bits and the insert one
        // fewer.
        EraseBit(m_parent->m_activeChildren, siblings.size(), from);
        InsertBit(m_parent->m_activeChildren, siblings.size() - 1, to, Owner().ActiveSelf());
        m_parent->Owner().Notify(&Component::OnChildrenChanged, false);
    }
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::Invalidate() {
    // Already stale means already counted and everything below marked, since `Recompute` refreshes
    // the parents before a child becomes fresh.
    if (!std::exchange(m_stale, true)) {
        ++s_changeCount;
        for (Transform* child : m_children) {
            child->Invalidate();
        }
    }
}

void Transform::Recompute() const {
    const Matrix4 local = Compose(m_localPosition, m_localRotation, m_localScale);
    m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
    m_stale = false;
    ++m_version;
}

std::vector<Transform*>& Transform::Siblings() const {
    if (m_parent) {
        return m_parent->m_children;
    }
    return Owner().m_dormant ? SceneGraph::Get().DormantRoots : SceneGraph::Get().Roots;
}

size_t Transform::PlaceAmongSiblings() const {
    // Outward from where it was: siblings taken out or moved before it shift it only a little.
    const std::vector<Transform*>& siblings = Siblings();
    const size_t count = siblings.size();
    const size_t hint = m_siblingHint;
    for (size_t distance = 0; hint + distance < count || distance <= hint; ++distance) {
        // Past the front, `hint - distance` wraps to a huge number that `at < count` rejects. With
        // hint 5 and the true place 3, it tries 5, then 6 and 4, then 7 and 3.
        for (const size_t at : {hint + distance, hint - distance}) {
            if (at < count && siblings[at] == this) {
                m_siblingHint = static_cast<uint32_t>(at);
                return at;
            }
        }
    }
    return count;
}

void Transform::NoteActiveSelf(bool active) {
    if (m_parent) {
        const size_t at = PlaceAmongSiblings();
        uint64_t& word = m_parent->m_activeChildren[at / 64];
        word = (word & ~(uint64_t{1} << (at % 64))) | uint64_t{active} << (at % 64);
    }
}

void Transform::Link(Transform* parent) {
    // Set first, as `Siblings` picks the list by it.
    m_parent = parent;
    std::vector<Transform*>& siblings = Siblings();
    m_siblingHint = static_cast<uint32_t>(siblings.size());
    siblings.push_back(this);
    if (parent) {
        // With the new child already appended, size minus one is both the number of bits so far
        // and the place of the new one.
        InsertBit(parent->m_activeChildren, siblings.size() - 1, siblings.size() - 1,
                  Owner().ActiveSelf());
    }
    // The world matrix now hangs on another parent, even if no local value changes.
    Invalidate();
}

void Transform::Unlink() {
    std::vector<Transform*>& siblings = Siblings();
    const size_t at = PlaceAmongSiblings();
    // The bit goes while the list still counts this child, and the parent pointer is cleared last
    // because the bits are reached through it.
    if (m_parent) {
        EraseBit(m_parent->m_activeChildren, siblings.size(), at);
    }
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    m_parent = nullptr;
}

void Transform::SetWorldPlacement(const Vector3& position, const Quaternion& rotation,
                                  const Vector3& scale) {
    SetPosition(position);
    SetRotation(rotation);
    // With a local scale of 1, the world scale is what the parents contribute along the new axes,
    // so the rotation has to be set before. A parent scale of 2 and a wanted 6 give 6 / 2 = 3; a
    // parent scale of 0 gives 0.
    SetLocalScale(Vector3(1));
    SetLocalScale(Divide(scale, WorldScale()));
}

}  // namespace Platform
