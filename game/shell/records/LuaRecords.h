#pragma once

#include "game/shell/records/RecordView.h"
#include "platform/lua/State.h"

namespace QELM::TarnWick {

/// Lets scripts use a RecordView like a table of its fields, and its lists and maps likewise.
void BindRecords(Platform::Lua::State& state);

}  // namespace QELM::TarnWick
