#pragma once

#include "engine/data/catalog/GameDataTemplate.h"

/// The catalogs that only number their records.
namespace QELM::Engine {

using DataUpgradeInfo = GameDataItemTemplate<Proto::DataUpgrade>;
using MoverInfo = GameDataItemTemplate<Proto::Mover>;
using ExpressionInfo = GameDataItemTemplate<Proto::ValidatorExpressions::Expression>;
using ActorEventMacroInfo = GameDataItemTemplate<Proto::ActorEventMacro>;

class DataUpgradeData final : public GameDataTemplate<Proto::DataUpgrade, DataUpgradeInfo> {
public:
    /// Logs an unknown name.
    const DataUpgradeInfo* GetDataUpgrade(std::string_view name) const {
        return FindOrReport(name, "Upgrade", "get upgrade");
    }

private:
    ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const override {
        return Records::Entries(file.data_upgrades());
    }
};

/// How missiles fly.
class MoverData final : public GameDataTemplate<Proto::Mover, MoverInfo> {
    ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const override {
        return Records::Entries(file.movers());
    }
};

/// The expressions that others refer to by name.
class ExpressionData final
    : public GameDataTemplate<Proto::ValidatorExpressions::Expression, ExpressionInfo> {
    ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const override {
        return Records::Entries(file.expressions());
    }
};

/// Lists of events that several actors share.
class ActorEventMacroData final
    : public GameDataTemplate<Proto::ActorEventMacro, ActorEventMacroInfo> {
    ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const override {
        return Records::Entries(file.actor_event_macros());
    }
};

}  // namespace QELM::Engine
