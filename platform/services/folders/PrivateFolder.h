#pragma once

#include "platform/core/Files.h"

namespace Platform {

/// Throws an IoError, naming the folder at fault, unless every folder above this one, and every
/// link on the way, belongs to this user or to the superuser, and only a folder whose entries
/// only their owners may rename is writable by others. Then nobody else can put another folder in
/// this one's place.
///
/// A group counts as this user's own, and so may write there, only when nobody else is in it.
void RequireNoOneElseCanSwap(const Files::Path& folder);

}  // namespace Platform
