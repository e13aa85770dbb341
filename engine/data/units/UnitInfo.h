#pragma once

#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/components/MovementComponents.h"
#include "engine/data/catalog/DataReference.h"
#include "qelm/engine/unit.pb.h"

namespace QELM::Engine {

/// A component as a new unit of some type starts with it.
using ComponentPrototype =
    std::variant<UnitComponent, UnitHealthComponent, UnitManaComponent, UnitShieldComponent,
                 MovementComponent, TurningComponent, BehaviorComponent, UnitStatsComponent,
                 RallyPointComponent, UnitValueComponent>;

/// A unit type.
struct UnitInfo {
    /// What the type names in other catalogs, in the record's order.
    struct UnitReference {
        std::vector<DataReference> WeaponList;
        std::vector<DataReference> AbilityList;
        std::vector<DataReference> BehaviorList;
        DataReference OnStartAbility;
        /// No record field fills this yet.
        DataReference SelectableTypeRef;
    };

    UnitInfo(int id, std::string name, const Engine::Proto::Unit& record);

    /// The prototype of type T, or null.
    template <typename T>
    const T* FindComponent() const {
        for (const ComponentPrototype& component : Components) {
            if (const T* found = std::get_if<T>(&component)) {
                return found;
            }
        }
        return nullptr;
    }

    /// A copy of the prototype of type T, or a zeroed T.
    template <typename T>
    T GetComponent() const {
        const T* found = FindComponent<T>();
        return found != nullptr ? *found : T{};
    }

    bool HasComponent(std::type_index type) const;

    /// How a unit of this type names it in its UnitComponent.
    UnitComponent::TypeInfo TypeInfo() const;

    int Id;
    std::string Name;
    const Engine::Proto::Unit& Proto;
    /// One for each component that the record has, in the order of ComponentPrototype's types.
    std::vector<ComponentPrototype> Components;
    UnitReference Reference;
};

}  // namespace QELM::Engine
