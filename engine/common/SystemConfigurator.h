#pragma once

#include "platform/core/Json.h"

namespace QELM::Engine::Common {

/// Sets the static fields of classes whose field tables are registered, from a document like
///
///     {"Namespace": "QELM.Engine",
///      "SystemList": [{"ClassName": "Tuning", "Fields": {"Speed": 2.5}}]}
///
/// A literal's kind must suit its field: an FP or a float needs `2.0`, and `2` ends the block.
class SystemConfigurator {
public:
    /// Every problem is logged and skips a field or the rest of a block. Nothing is rolled back.
    void ConfigAllSystems(const Platform::Json& fileData) const;
};

}  // namespace QELM::Engine::Common
