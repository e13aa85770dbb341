#pragma once

#include "platform/lua/State.h"

namespace QELM::TarnWick {

/// Offers the module "pb", with which scripts make records of every schema, and gives a RecordView
/// its members in that state. docs/menus.md describes both.
void AddPbModule(Platform::Lua::State& state);

}  // namespace QELM::TarnWick
