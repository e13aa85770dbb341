#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Leaves the build a record of a finished job: `receipt` lists its outputs, a line each, and the
/// same name with ".d" appended lists its inputs as a make rule. Files that the previous receipt
/// listed and the job no longer wrote are removed.
void WriteReceipt(const Job& job, const Path& generatedRoot, const Path& receipt);

}  // namespace Baker
