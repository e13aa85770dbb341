#pragma once

#include <cstdint>
#include <string>

#include "engine/common/Types.h"
#include "qelm/engine/unit.pb.h"

namespace QELM::Engine {

/// A unit stays `Normal` when it dies, until it is removed.
enum class EntityState { Uninitialized, Normal, Removing };

enum class UnitStateFlags : uint32_t {
    None = 0,
    Dead = 2,
    Air = 32,
    Ground = 64,
    Selectable = 128
};

constexpr UnitStateFlags operator|(UnitStateFlags a, UnitStateFlags b) {
    return static_cast<UnitStateFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

/// A state that several sources can hold on a unit at once.
struct UnitStateFlag {
    /// From the unit's record, and from flying as a missile.
    int StaticCount = 0;
    /// Recounted from the unit's enabled behaviours.
    int DynamicCount = 0;

    int Count() const { return StaticCount + DynamicCount; }
    explicit operator bool() const { return Count() > 0; }

    /// "(static,dynamic)".
    std::string ToString() const;
};

class UnitState {
public:
    /// Whether every bit of the mask is set.
    bool operator[](UnitStateFlags mask) const {
        return (m_data & static_cast<uint32_t>(mask)) == static_cast<uint32_t>(mask);
    }

    void Set(UnitStateFlags mask, bool value) {
        const auto bits = static_cast<uint32_t>(mask);
        m_data = value ? m_data | bits : m_data & ~bits;
    }

    UnitStateFlag SuppressMovement;
    UnitStateFlag SuppressTurning;
    UnitStateFlag SuppressWeapon;
    UnitStateFlag SuppressAbility;
    /// Invulnerable: the unit cannot be attacked.
    UnitStateFlag Immortal;
    UnitStateFlag Stealth;

private:
    uint32_t m_data = 0;
};

/// A unit's state, and the tests on it that every system shares.
struct UnitStatsComponent {
    Engine::EntityState EntityState = Engine::EntityState::Uninitialized;
    Engine::UnitState UnitState;
    int TargetPriority = 0;
    int SelectionPriority = 0;
    /// Of the footprint on the ground.
    FP Radius;

    static UnitStatsComponent FromProto(const Proto::UnitStatsComponent& record);

    /// A unit that is not initialised yet, or is being removed, is neither alive nor dead.
    bool Alive() const {
        return EntityState == Engine::EntityState::Normal && !UnitState[UnitStateFlags::Dead];
    }
    bool Dead() const {
        return EntityState == Engine::EntityState::Normal && UnitState[UnitStateFlags::Dead];
    }

    bool CanAttack() const { return Alive(); }
    bool CannotAttack() const { return !Alive(); }
    bool CanBeSelected() const { return Alive() && UnitState[UnitStateFlags::Selectable]; }
    bool CanMove() const { return Alive() && !UnitState.SuppressMovement; }
    bool CanTurn() const { return Alive() && !UnitState.SuppressTurning; }
    bool CanBeAttacked() const { return Alive() && UnitState.Immortal.Count() == 0; }
    bool CannotBeAttacked() const { return !CanBeAttacked(); }

    UnitStatsComponent& MarkDeath(bool dead) {
        UnitState.Set(UnitStateFlags::Dead, dead);
        return *this;
    }
};

}  // namespace QELM::Engine
