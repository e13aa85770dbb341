#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Makes "Name.wav", in mono: an effect, or a piece of music that loops without a seam.
void BakeSound(Job& job);

}  // namespace Baker
