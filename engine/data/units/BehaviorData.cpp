/*
 * Loads the behaviours in name order, so that their ids follow from the names, and lets each one
 * resolve its own references.
 */
#include "engine/data/units/BehaviorData.h"

#include "engine/data/catalog/NameOrder.h"

namespace QELM::Engine {

void BehaviorData::Load(const Proto::DataFile& file) {
    Reset(file.behaviors().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.behaviors())) {
        // BehaviorInfo keeps a reference to the record, so the record must outlive the entry.
        AddNamed(name, std::make_unique<BehaviorInfo>(NextId(), name, record));
    }
}

bool BehaviorData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& behavior : Items()) {
        // Goes on after a failure, to report and resolve the rest.
        valid &= behavior->Validate(sharedData);
    }
    return valid;
}

}  // namespace QELM::Engine
