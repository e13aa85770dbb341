#pragma once

#include <memory>

#include "game/shell/Names.h"
#include "platform/assets/TextAsset.h"

namespace QELM::TarnWick {

/// For developers: starts the services without the launch screen, and runs one script on them.
class RpcTest : public Component {
public:
    static void Describe(FieldTable<RpcTest>& table);

    std::shared_ptr<Platform::TextAsset> LuaScript;

protected:
    void OnStart() override { StartTask(RunScript()); }

private:
    Task RunScript();
};

}  // namespace QELM::TarnWick
