/*
 * Turns a page's list of bindings into adapters sorted by role, ready for Lua. GetAdapters asks
 * createAdapter for one adapter per binding, files it with AddByRole and keeps the result, so
 * later changes to Bindings do not alter it.
 */
#include "game/shell/vndu/ViewBinding.h"

#include "game/shell/vndu/RawAdapters.h"

namespace VNDU::PivraAdapter {
namespace {

std::string TextOf(const Platform::Component* component) {
    return component
               ? fmt::format("{} ({})", component->Owner().Name(), component->GetType().FullName)
               : "null";
}

std::shared_ptr<RawAdapterBase> createAdapter(Platform::Component* component,
                                              const std::string& bindTo) {
    // A null component is declined by every kind and ends in the error below, where TextOf writes
    // it as "null".
    for (const RawAdapterKind& kind : RawAdapterKinds()) {
        if (auto adapter = kind.Create(component, bindTo)) {
            return adapter;
        }
    }
    throw Platform::InvalidOperationError("no adatper for " + TextOf(component));
}

}  // namespace

void Binding::Describe(Platform::FieldTable<Binding>& table) {
    table.Field("Type", &Binding::Type)
        .Field("Component", &Binding::Component)
        .Field("BindTo", &Binding::BindTo)
        .Field("MultiFields", &Binding::MultiFields);
}

void ViewBinding::Describe(Platform::FieldTable<ViewBinding>& table) {
    table.Field("Bindings", &ViewBinding::Bindings)
        .Method("GetAdapters", &ViewBinding::GetAdapters);
}

const AdapterGroups& ViewBinding::GetAdapters() {
    if (!m_adapters) {
        AdapterGroups groups(Bindings.empty() ? 0 : RoleCount);
        for (const Binding& binding : Bindings) {
            const auto adapter = createAdapter(binding.Component, binding.BindTo);
            AddByRole(groups, *adapter, RawAdapterBase::Share(adapter));
        }
        // Stored only once every binding has its adapter: an error on the way leaves m_adapters
        // empty, and the next call starts afresh.
        m_adapters = std::move(groups);
    }
    return *m_adapters;
}

}  // namespace VNDU::PivraAdapter
