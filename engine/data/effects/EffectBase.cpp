/*
 * Gives effect kinds their printable names and builds the error for an effect that is used as the
 * wrong class. The cast in the header compares the kinds first and comes here only when they
 * differ, so the error path can use both names in its message.
 */
#include "engine/data/effects/EffectBase.h"

#include "engine/components/EnumNames.h"

namespace QELM::Engine {

std::string NameOf(EffectType type) {
    // The kind's number is the index into this list, so the order must match the enum exactly:
    // Damage is 3 and takes the fourth entry. A kind inserted into the enum but not at the same
    // place here would shift the names of all later kinds, and the compiler would not notice.
    return NameAt(static_cast<int>(type), {"None",
                                           "Set",
                                           "LaunchMissile",
                                           "Damage",
                                           "AreaSearch",
                                           "Persistent",
                                           "Kill",
                                           "Spawn",
                                           "SpawnTroop",
                                           "Morph",
                                           "MorphTroop",
                                           "ApplyBehavior",
                                           "RemoveBehavior",
                                           "ApplyTag",
                                           "RemoveTag",
                                           "SwitchEffect",
                                           "SetWaypoints",
                                           "Disengage",
                                           "Sell",
                                           "Heal",
                                           "AddGold",
                                           "Teleport",
                                           "TeleportAlongWaypoint",
                                           "SetRallyPoint",
                                           "EnumerateUnitList",
                                           "SetBounty",
                                           "ModifyUnitProperty",
                                           "Remove",
                                           "Stop"});
}

// Must not return, since the cast that follows the call is valid only for the right class. The
// parameter type is qualified because inside the class the plain name means the method.
void EffectBase::ThrowWrongKind(Engine::EffectType wanted) const {
    throw Platform::InvalidCastError(fmt::format("Effect <{}> is of type <{}>, not <{}>.", Name,
                                                 NameOf(EffectType()), NameOf(wanted)),
                                     Platform::LogKind::Plain,
                                     Platform::LogSubject::Defined(Name, "Effect.json"));
}

}  // namespace QELM::Engine
