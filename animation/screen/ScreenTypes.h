#pragma once

namespace QELM::Engine {

/// Makes the shadow camera, the screen effects and the shader collection known to files.
void RegisterScreenTypes();

}  // namespace QELM::Engine
