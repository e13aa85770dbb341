/*
 * Waits for the kernel's initialization, ignoring its progress reports, before it runs LuaScript;
 * a script that was not set is noticed only then, and is an error.
 */
#include "game/shell/services/RpcTest.h"

#include "game/shell/kernel/GameKernel.h"
#include "game/shell/services/VelmorManager.h"

namespace QELM::TarnWick {

void RpcTest::Describe(FieldTable<RpcTest>& table) {
    table.Field("LuaScript", &RpcTest::LuaScript);
}

Task RpcTest::RunScript() {
    Task initialization = GameKernel::Create().Initialize([](float) {});
    co_await std::move(initialization);
    if (!LuaScript) {
        throw Platform::NullReferenceError("RpcTest has no LuaScript");
    }
    VelmorManager::RunScript(*LuaScript);
}

}  // namespace QELM::TarnWick
