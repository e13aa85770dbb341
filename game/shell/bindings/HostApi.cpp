/*
 * Sets up a Lua state for the scripts by installing the asset resolver, creating `Host` and
 * running each binding function on it in turn.
 */
#include "game/shell/bindings/HostApi.h"

#include "game/shell/bindings/HostTable.h"
#include "platform/assets/Assets.h"

namespace QELM::TarnWick {

void OpenHostApi(Lua::State& state) {
    state.SetResolver(std::make_unique<Platform::AssetResolver>());
    HostTable host(state);
    for (const auto bind :
         {BindGeometry, BindScene, BindTasks, BindTweens, BindSystem, BindLibrary, BindServices}) {
        bind(host);
    }
}

}  // namespace QELM::TarnWick
