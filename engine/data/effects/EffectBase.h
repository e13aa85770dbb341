#pragma once

#include <string>
#include <utility>

#include "engine/common/Types.h"
#include "qelm/engine/effect.pb.h"

namespace QELM::Engine {

/// What effect application dispatches on. The values are not the record's field numbers.
enum class EffectType {
    None,
    Set,
    LaunchMissile,
    Damage,
    AreaSearch,
    Persistent,
    Kill,
    Spawn,
    SpawnTroop,
    Morph,
    MorphTroop,
    ApplyBehavior,
    RemoveBehavior,
    ApplyTag,
    RemoveTag,
    SwitchEffect,
    SetWaypoints,
    Disengage,
    Sell,
    Heal,
    AddGold,
    Teleport,
    TeleportAlongWaypoint,
    SetRallyPoint,
    EnumerateUnitList,
    SetBounty,
    ModifyUnitProperty,
    Remove,
    Stop,
};

/// The enumerator's name, or the number when it has none.
std::string NameOf(EffectType type);

enum class EffectTargetType { None, Unit, Location, UnitOrLocation };

/// A catalogued effect. Effects point to each other, and may do so in cycles.
struct EffectBase {
    virtual ~EffectBase() = default;

    virtual Engine::EffectType EffectType() const = 0;

    /// This effect as the class of its kind. Throws an InvalidCastError for another class.
    template <typename T>
    const T& As() const {
        if (EffectType() != T::Kind) {
            ThrowWrongKind(T::Kind);
        }
        return static_cast<const T&>(*this);
    }

    template <typename T>
    T& As() {
        return const_cast<T&>(std::as_const(*this).template As<T>());
    }

    std::string Name;
    int EffectId = 0;
    /// What follows: a missile's impact, a search's effect on each unit found, a persistent
    /// effect's end. Null for every other kind.
    const EffectBase* FinalEffect = nullptr;
    /// The settings that the kind's class does not convert are read from here.
    Engine::Proto::Effect Proto;

private:
    [[noreturn]] void ThrowWrongKind(Engine::EffectType wanted) const;
};

/// Base of the one class that stands for `Type`.
template <EffectType Type>
struct EffectOfKind : EffectBase {
    static constexpr Engine::EffectType Kind = Type;

    Engine::EffectType EffectType() const final { return Kind; }
};

}  // namespace QELM::Engine
