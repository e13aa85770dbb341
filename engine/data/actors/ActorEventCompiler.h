#pragma once

#include <string_view>
#include <vector>

#include "engine/data/actors/ActorActionItem.h"
#include "engine/data/catalog/RecordCatalogs.h"

namespace QELM::Engine {

/// Turns one actor's events, and those of its macros, into action items.
class ActorEventCompiler {
public:
    using Events = google::protobuf::RepeatedPtrField<Proto::ActorEvent>;
    using MacroNames = google::protobuf::RepeatedPtrField<std::string>;

    ActorEventCompiler(std::string_view actorName, const ActorEventMacroData& macros)
        : m_actorName(actorName), m_macros(macros) {}

    /// The actor's own events come first, so a macro overrides them and a later macro an earlier
    /// one. An unknown macro, term or action is logged and dropped.
    std::vector<ActorActionItem> Compile(const Events& events, const MacroNames& macroNames);

    /// Whether nothing was dropped.
    bool Succeeded() const { return m_succeeded; }

private:
    std::vector<const Proto::ActorEvent*> Collect(const Events& events,
                                                  const MacroNames& macroNames);
    std::vector<ActorAction> CompileActions(const Proto::ActorEvent& event);
    void Fail(std::string_view message);

    std::string_view m_actorName;
    const ActorEventMacroData& m_macros;
    bool m_succeeded = true;
};

}  // namespace QELM::Engine
