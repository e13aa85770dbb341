#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Runs the recipe for the job's kind of source. Throws for a kind that has none, and for a
/// description that is faulty.
void Bake(Job& job);

}  // namespace Baker
