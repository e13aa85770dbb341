#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace QELM::Engine {

enum class AbilityStage : uint8_t;
enum class ActorEventType;
enum class ActorResourceType;
enum class ActorType;
enum class ApplyEffectResult;
enum class BehaviorState;
enum class BehaviorType;
enum class EngageStatus;
enum class EntityState;
enum class InitiateAttackResult;
enum class MoveType : uint8_t;
enum class SelectableState : uint8_t;
enum class SiteOperationType;
enum class SpawnStatus;
enum class UnitCommandType;
enum class UnitType;
enum class WaypointsMoveState : uint8_t;
enum class WeaponStage;

/// The enumerator's name, for the log, the HUD and scripts. A value without one gives its number.
std::string NameOf(AbilityStage value);
std::string NameOf(ActorEventType value);
std::string NameOf(ActorResourceType value);
std::string NameOf(ActorType value);
std::string NameOf(ApplyEffectResult value);
std::string NameOf(BehaviorState value);
std::string NameOf(BehaviorType value);
std::string NameOf(EngageStatus value);
std::string NameOf(EntityState value);
std::string NameOf(InitiateAttackResult value);
std::string NameOf(MoveType value);
std::string NameOf(SelectableState value);
std::string NameOf(SiteOperationType value);
std::string NameOf(SpawnStatus value);
std::string NameOf(UnitCommandType value);
std::string NameOf(UnitType value);
std::string NameOf(WaypointsMoveState value);
std::string NameOf(WeaponStage value);

/// The same for any enumeration that counts from 0, given its names.
std::string NameAt(int value, std::initializer_list<std::string_view> names);

}  // namespace QELM::Engine
