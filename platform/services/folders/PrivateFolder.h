#pragma once

#include "platform/core/Files.h"

namespace Platform {

/// Throws an IoError, naming the folder, unless it is a folder itself (no link to one) that
/// belongs to this user and that nobody else may write to. What lies in such a folder was put
/// there by this user, or with their leave.
void RequireOwnFolder(const Files::Path& folder);

/// Throws an IoError, naming the folder at fault, unless every folder above this one, and every
/// link on the way, belongs to this user or to the superuser, and only a folder whose entries
/// only their owners may rename is writable by others. Then nobody else can put another folder in
/// this one's place.
void RequireNoOneElseCanSwap(const Files::Path& folder);

/// Makes the folder, readable and writable by this user alone, unless it is there; either way it
/// must then pass RequireOwnFolder, and what is above it RequireNoOneElseCanSwap.
void MakeOwnFolder(const Files::Path& folder);

/// Makes the folder, readable and writable by this user alone. It must not be there already, so
/// that nothing in it can come from anyone else. Throws an IoError that names the folder.
void MakePrivateFolder(const Files::Path& folder);

}  // namespace Platform
