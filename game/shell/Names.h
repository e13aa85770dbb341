#pragma once

#include <functional>

#include "platform/core/Log.h"
#include "platform/lua/State.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Ui {}

/// The platform's everyday names, for the shell.
namespace QELM::TarnWick {

namespace Log = Platform::Log;
namespace Lua = Platform::Lua;
namespace Ui = Platform::Ui;

using Platform::Component;
using Platform::FieldTable;
using Platform::Handle;
using Platform::SceneObject;
using Platform::Task;
using Platform::TaskHandle;
using Platform::Transform;
using Platform::Value;

}  // namespace QELM::TarnWick
