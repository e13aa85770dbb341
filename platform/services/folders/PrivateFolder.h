#pragma once

#include "platform/core/Files.h"

namespace Platform {

/// Throws an IoError, naming the folder, unless it is a folder itself (no link to one) that
/// belongs to this user and that nobody else may write to. What lies in such a folder was put
/// there by this user, or with their leave.
void RequireOwnFolder(const Files::Path& folder);

/// Makes the folder, readable and writable by this user alone, unless it is there; either way it
/// must then pass RequireOwnFolder.
void MakeOwnFolder(const Files::Path& folder);

/// Makes the folder, readable and writable by this user alone. It must not be there already, so
/// that nothing in it can come from anyone else. Throws an IoError that names the folder.
void MakePrivateFolder(const Files::Path& folder);

}  // namespace Platform
