/*
 * Binds views to a view model through the Lua module Framework.VNDU.vndu. Each constructor first
 * prepares the state and then passes the options to the module's "new", which returns the attach
 * and reload functions. Attaching a view yields a function that undoes it, kept in m_detachs until
 * Detach or Dispose calls it. After Dispose the context can no longer be used for binding.
 */
#include "game/shell/vndu/Context.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace VNDU {
namespace {

using Platform::InvalidOperationError;
using Platform::SceneObject;

// Commands are stored flat under a joined key: module "shop" and method "Buy" give
// commands["shop.Buy"]. The wrapper supplies the object as self, so the caller passes only the
// method's own arguments. The options must already have a data table, while commands is made when
// needed.
constexpr const char* CommandSetter = R"(
    return function(options, moduleName, methodName, object)
        options.data[moduleName] = options.data[moduleName] or {}
        options.commands = options.commands or {}
        options.commands[moduleName .. "." .. methodName] = function(...)
            object[methodName](object, ...)
        end
    end
)";

// Exports are nested by module, so the same method is found at exports["shop"]["Buy"]. Both
// options.data and options.exports must exist beforehand.
constexpr const char* ExportSetter = R"(
    return function(options, moduleName, methodName, object)
        options.data[moduleName] = options.data[moduleName] or {}
        options.exports[moduleName] = options.exports[moduleName] or {}
        options.exports[moduleName][methodName] = function(...)
            object[methodName](object, ...)
        end
    end
)";

}  // namespace

Context::Context(State* luaEnv) {
    initLua(luaEnv);
    init(m_luaEnv->NewTable());
}

Context::Context(const std::string& script, State* luaEnv) {
    initLua(luaEnv);
    init(Compile(script)());
}

Context::Context(const Ref& optionsOrFunction, State* luaEnv) {
    initLua(luaEnv);
    // A function is called once to make the options; anything else is taken as the options
    // themselves.
    init(optionsOrFunction.IsFunction() ? optionsOrFunction() : optionsOrFunction);
}

// Uses the caller's state or, given null, makes one that this context owns. It must come before
// init, which needs m_creator.
void Context::initLua(State* luaEnv) {
    if (!luaEnv) {
        m_ownLuaEnv = std::make_unique<State>();
    }
    m_luaEnv = luaEnv ? luaEnv : m_ownLuaEnv.get();
    m_creator = m_luaEnv->Run("return (require 'Framework.VNDU.vndu').new", "@vndu_init.lua");
    m_commandSetter = m_luaEnv->Run(CommandSetter, "@eventSetter.lua");
    m_exportSetter = m_luaEnv->Run(ExportSetter, "@exportSetter.lua");
}

void Context::init(Ref options) {
    m_options = std::move(options);
    std::vector<Ref> functions = m_creator.Call(Platform::Value::List{m_options});
    // Pads a short result with empty references, so that reading both entries stays within the
    // vector.
    functions.resize(2);
    m_attach = functions[0];
    m_reload = functions[1];
}

Context::Ref Context::Compile(const std::string& script) {
    if (!m_luaEnv) {
        throw InvalidOperationError("The binding context has been disposed");
    }
    return m_luaEnv->Compile(script);
}

std::vector<Context::AttachedView>::iterator Context::Find(const SceneObject& view) {
    // Views are compared by identity, so two objects with the same name count as different views.
    return std::ranges::find_if(
        m_detachs, [&](const AttachedView& attached) { return attached.View.Get() == &view; });
}

void Context::Attach(SceneObject& view, bool throwIfFound) {
    if (Find(view) == m_detachs.end()) {
        Ref detach = m_attach(view);
        m_detachs.push_back({view, std::move(detach)});
    } else if (throwIfFound) {
        throw InvalidOperationError("attached GameObject");
    }
}

void Context::Detach(SceneObject& view, bool throwIfNotFound) {
    if (const auto found = Find(view); found != m_detachs.end()) {
        // The function is copied and its entry erased before the call, because the scripts it runs
        // may attach or detach views and so change the list. A nested Detach of the same view no
        // longer finds it.
        const Ref detach = found->Detach;
        m_detachs.erase(found);
        detach();
    } else if (throwIfNotFound) {
        throw InvalidOperationError("not attached yet!");
    }
}

void Context::ReloadModule(const std::string& moduleName, bool reloadData) {
    m_reload(moduleName, reloadData);
}

void Context::AddCSharpModule(const std::string& moduleName, HostModule& module) {
    const auto methods = module.DeclaredMethods();
    const auto addAll = [&](HostModule::Attribute attribute, const Ref& setter) {
        for (const HostModule::MarkedMethod& method : methods) {
            // The marks are bits, so a method that carries both is added as a command and as an
            // export.
            if (method.Attributes & attribute) {
                setter(m_options, moduleName, method.Name, module);
            }
        }
    };
    addAll(HostModule::CommandAttribute, m_commandSetter);
    addAll(HostModule::ExportAttribute, m_exportSetter);
}

void Context::Dispose() {
    // The list is emptied before the first call, so a script that detaches a view meanwhile does
    // not disturb the loop.
    for (const AttachedView& attached : std::exchange(m_detachs, {})) {
        // Nil once the state is closed, which at the end of a run may have come first.
        if (attached.Detach) {
            attached.Detach();
        }
    }
    // The references go before the state that they point into, which is closed below if this
    // context owns it. A second Dispose finds nothing left to do.
    m_creator = m_commandSetter = m_exportSetter = m_attach = m_reload = m_options = {};
    m_luaEnv = nullptr;
    m_ownLuaEnv.reset();
}

}  // namespace VNDU
