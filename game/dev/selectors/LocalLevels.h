#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldTable.h"

namespace QELM::TarnWick {

/// An asset that names the levels in the asset catalogue, for the level selector.
struct LocalLevels {
    static void Describe(Platform::FieldTable<LocalLevels>& table) {
        table.Field("Levels", &LocalLevels::Levels);
    }

    std::vector<std::string> Levels;
};

}  // namespace QELM::TarnWick
