#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/lua/State.h"
#include "platform/scene/SceneObject.h"

namespace VNDU {

/// A host object that serves a view model, through methods of its field table.
class HostModule : public Platform::Object {
public:
    enum Attribute { CommandAttribute = 1, ExportAttribute = 2 };

    struct MarkedMethod {
        std::string Name;
        int Attributes = 0;
    };

    /// Those that the class itself declares, and none that it inherits.
    virtual std::vector<MarkedMethod> DeclaredMethods() const = 0;
};

/// The host's handle on one view model and the views that are bound to it. What the Lua module
/// raises comes out of the operation that called it.
class Context {
public:
    using Ref = Platform::Lua::Ref;
    using State = Platform::Lua::State;

    // The state must outlive the calls made on the context. Without one it makes its own, in which
    // the module has to be found by Lua's own search.

    /// With an empty view model.
    explicit Context(State* luaEnv = nullptr);

    /// With the view model that the script returns.
    explicit Context(const std::string& script, State* luaEnv = nullptr);

    /// With a view model, or a function that returns one.
    explicit Context(const Ref& optionsOrFunction, State* luaEnv = nullptr);

    Ref Compile(const std::string& script);

    void Attach(Platform::SceneObject& view, bool throwIfFound = false);
    void Detach(Platform::SceneObject& view, bool throwIfNotFound = false);
    void ReloadModule(const std::string& moduleName, bool reloadData = false);

    /// Registers the module's commands as "moduleName.Method", and its exports under `moduleName`.
    void AddCSharpModule(const std::string& moduleName, HostModule& module);

    /// Detaches every view. The context is of no use afterwards.
    void Dispose();

private:
    struct AttachedView {
        Platform::Handle<Platform::SceneObject> View;
        Ref Detach;
    };

    void initLua(State* luaEnv);
    void init(Ref options);
    std::vector<AttachedView>::iterator Find(const Platform::SceneObject& view);

    std::unique_ptr<State> m_ownLuaEnv;
    State* m_luaEnv = nullptr;
    Ref m_creator;
    Ref m_commandSetter;
    Ref m_exportSetter;
    Ref m_attach;
    Ref m_reload;
    Ref m_options;
    std::vector<AttachedView> m_detachs;
};

}  // namespace VNDU
