#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/units/BehaviorInfo.h"

namespace QELM::Engine {

/// The passive behaviours. Entry 0 is empty.
class BehaviorData final : public Catalog<BehaviorInfo> {
public:
    void Load(const Proto::DataFile& file) override;
    bool Validate(SharedData& sharedData) override;

    /// Null for id 0.
    const BehaviorInfo* GetBehavior(int id) const { return At(id); }

    /// Throws a KeyNotFoundError for an unknown name.
    const BehaviorInfo& GetBehavior(std::string_view name) const { return FindOrThrow(name); }
};

}  // namespace QELM::Engine
