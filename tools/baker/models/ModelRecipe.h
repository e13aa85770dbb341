#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Makes "Name.mesh", "Name.asset" and, for a model with clips, the raw animation "Name.bytes".
void BakeModel(Job& job);

}  // namespace Baker
