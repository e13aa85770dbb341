#pragma once

#include "platform/core/Files.h"

namespace Platform {

/// Where this user's preferences and saves go; it is made if need be. Throws an IoError.
Files::Path UserFolder();

}  // namespace Platform
