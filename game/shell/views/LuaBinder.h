#pragma once

#include <memory>

#include "game/shell/Names.h"
#include "game/shell/vndu/Context.h"
#include "platform/assets/TextAsset.h"

namespace QELM::TarnWick {

/// Joins a page to the Lua class that gives it its behaviour; docs/menus.md has what such a class
/// offers. It initialises when it wakes, and a failure then is logged and leaves the page inert.
class LuaBinder : public Component {
public:
    static void Describe(FieldTable<LuaBinder>& table);

    /// Does nothing without a script, or once it has succeeded.
    void Initialize();

    /// The view object. Replacing it changes neither the bindings nor which Start is called.
    Lua::Ref GetLuaTable() const { return m_luaObjTable; }
    void SetLuaTable(Lua::Ref table) { m_luaObjTable = std::move(table); }

    std::shared_ptr<Platform::TextAsset> LuaScript;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUILuaOutlets(const Lua::Ref& outlets) const;
    void AddViewBinding(const Lua::Ref& getViewModel, Lua::State& luaEnv);

    Lua::Ref m_luaObjTable;
    Lua::Ref m_luaStart;
    std::unique_ptr<VNDU::Context> m_context;
    bool m_isInitialized = false;
};

}  // namespace QELM::TarnWick
