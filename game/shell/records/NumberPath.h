#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "schema/records/Record.h"

namespace QELM::TarnWick {

/// Replaces the value at the end of a path of field names, map keys and list indices (from 0; a
/// whole number is never a key) by what `change` makes of it, and creates the sub-records on the
/// way. Any failure names the path and leaves the record as it was.
void ChangeNumberAt(Records::Record& root, const std::vector<std::string>& path,
                    const std::function<std::any(const std::any&)>& change);

}  // namespace QELM::TarnWick
