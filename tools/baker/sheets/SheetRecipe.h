#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Makes the frames "Name.png" and the flipbook or beam material "Name.mat" that plays them.
void BakeSheet(Job& job);

}  // namespace Baker
