/*
 * Creates a page's Lua view object from its script, hands it the page's widgets and binds its view
 * model. OnWake runs the whole of Initialize, OnStart then calls the Start function that was found
 * there, and OnDestroy lets go of the Lua references and disposes of the binding context. The
 * script runs in the shared state of VelmorManager, which must exist before a page wakes.
 */
#include "game/shell/views/LuaBinder.h"

#include "game/shell/LuaCalls.h"
#include "game/shell/services/VelmorManager.h"
#include "game/shell/vndu/ViewBinding.h"
#include "game/shell/widgets/UILuaOutlet.h"

namespace QELM::TarnWick {
namespace {

using VNDU::PivraAdapter::ViewBinding;

/// Null, and logged, when the outlet leads to nothing.
Platform::Object* TargetOf(const UILuaOutlet::OutletInfo& outlet) {
    // An outlet may ask for the scene object itself, which is no component and could not be found
    // by GetComponent. For other types the lookup needs an object, a known type and a type that
    // has an InstanceOf; if one is lacking, the outlet is logged as missing.
    const Platform::TypeInfo* type = Platform::Types::Find(outlet.ComponentType);
    if (outlet.Object && type == &Platform::TypeOf<SceneObject>()) {
        return outlet.Object;
    }
    const auto* object = dynamic_cast<SceneObject*>(outlet.Object.Get());
    Component* component =
        object && type && type->InstanceOf ? object->GetComponent(*type) : nullptr;
    if (!component) {
        Log::Error("Missing Component {} at object {} which named {}", outlet.ComponentType,
                   object ? object->Name() : "null", outlet.Name);
    }
    return component;
}

}  // namespace

void LuaBinder::Describe(FieldTable<LuaBinder>& table) {
    table.Requires<ViewBinding>()
        .Requires<UILuaOutlet>()
        .Field("LuaScript", &LuaBinder::LuaScript)
        .Method("Initialize", &LuaBinder::Initialize)
        .Method("GetLuaTable", &LuaBinder::GetLuaTable)
        .Method("SetLuaTable", &LuaBinder::SetLuaTable);
}

void LuaBinder::OnWake() {
    try {
        // An exception stops here, so one page's faulty script does not disturb whatever is waking
        // it.
        Initialize();
    } catch (const std::exception& error) {
        Log::Error("LuaBinder failed to intialize for {} \n Error message: {}", Owner().Name(),
                   error.what());
    }
}

void LuaBinder::Initialize() {
    if (!LuaScript || m_isInitialized) {
        return;
    }
    Lua::State& luaEnv = VelmorManager::RequiredLuaEnv();
    const std::string name = LuaScript->Name;
    const Lua::Ref viewClass = VelmorManager::RunScript(*LuaScript);
    m_luaObjTable = RequiredFunction(viewClass, "The result of " + name, "New")();

    // The order is what scripts can rely on: Init receives this binder, the outlets are filled
    // next, Awake can already use them, and GetViewModel comes last and can build on what Awake
    // has set up.
    CallRequiredMethod(m_luaObjTable, "The view object of " + name, "Init", *this);
    SetUILuaOutlets(m_luaObjTable["ui_outlets"]);
    if (const Lua::Ref awake = m_luaObjTable["Awake"]) {
        awake(m_luaObjTable);
    }
    AddViewBinding(m_luaObjTable["GetViewModel"], luaEnv);
    m_luaStart = m_luaObjTable["Start"];
    // Set last, so after an exception Initialize can be called again; it then starts over with a
    // new view object from New.
    m_isInitialized = true;
}

void LuaBinder::SetUILuaOutlets(const Lua::Ref& outlets) const {
    const UILuaOutlet* list = GetComponent<UILuaOutlet>();
    if (!list || !outlets) {
        return;
    }
    // A copy, since the table's metamethods may edit the list.
    for (const UILuaOutlet::OutletInfo& outlet : std::vector(list->OutletInfos)) {
        if (Platform::Object* target = TargetOf(outlet)) {
            outlets.Set(outlet.Name, Value(target));
        }
    }
}

void LuaBinder::AddViewBinding(const Lua::Ref& getViewModel, Lua::State& luaEnv) {
    const ViewBinding* binding = GetComponent<ViewBinding>();
    // A page without a view model or without bindings gets no context, which is why OnDestroy has
    // to test for one.
    if (!getViewModel || !binding || binding->Bindings.empty()) {
        return;
    }
    // The context borrows the shared state and does not make its own, as the view model's table
    // belongs to that state.
    m_context = std::make_unique<VNDU::Context>(getViewModel(m_luaObjTable), &luaEnv);
    m_context->Attach(Owner());
}

void LuaBinder::OnStart() {
    if (m_luaStart) {
        m_luaStart(m_luaObjTable);
    }
}

void LuaBinder::OnDestroy() {
    m_luaObjTable = {};
    m_luaStart = {};
    LuaScript.reset();
    // Its memory stays: the page may be going from inside one of the context's own calls.
    if (m_context) {
        m_context->Dispose();
    }
}

}  // namespace QELM::TarnWick
