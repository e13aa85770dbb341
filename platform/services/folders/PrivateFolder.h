#pragma once

#include "platform/core/Descriptor.h"
#include "platform/core/Files.h"

namespace Platform {

/// Opens the folder at `folder`, a part at a time from the root, each part from the folder above
/// it as that was opened and never by following a link: a link on the way is read, and where it
/// leads is walked in turn. Throws an IoError, naming the folder at fault, unless every folder on
/// the way, this one too, and every link, belongs to this user or to the superuser, and only a
/// folder whose entries only their owners may rename is writable by others. Then nobody else can
/// put another folder in the place of the one returned, nor of any on the way.
///
/// Others may write to a folder through its mode bits or through the entries of its access list:
/// a named user or group, the owning group, each as far as the list's mask lets it. A group counts
/// as this user's own, and so may write there, only when nobody else is in it.
Files::Descriptor OpenWhereNoOneElseCanSwap(const Files::Path& folder);

}  // namespace Platform
