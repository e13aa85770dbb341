#pragma once

namespace Platform {

/// Makes the renderer's components and asset kinds known, and joins it to the frame loop. Call it
/// before any of them is used; calling it again does no harm.
void RegisterRenderTypes();

}  // namespace Platform
