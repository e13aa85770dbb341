#pragma once

#include "platform/render/MeshData.h"
#include "tools/baker/models/ModelSource.h"

namespace Baker {

/// The positions and triangles of a part, at its size but not yet turned or placed. A ball's faces
/// share their corners, so that it shades smoothly; all other faces have their own. Throws a
/// FormatError for too few sides or points.
Platform::MeshData MakePrimitive(const Part& part);

}  // namespace Baker
