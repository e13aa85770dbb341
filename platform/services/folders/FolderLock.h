#pragma once

#include <string_view>

#include "platform/core/Descriptor.h"
#include "platform/services/folders/OwnFolder.h"

namespace Platform {

/// A lock that runs of the game take on a file of a folder of theirs: any number may hold it
/// shared, or one alone. It is let go when it goes, and by the system when the process ends,
/// however it ends.
class FolderLock {
public:
    /// Opens the file `name` in `folder`, making it if need be, without taking the lock.
    FolderLock(const OwnFolder& folder, std::string_view name);
    /// A lock on the folder itself, which follows it whatever it comes to be named. Opened anew,
    /// so that it is let go when this goes, however long the folder is held open.
    explicit FolderLock(const OwnFolder& folder);

    /// Takes the lock alone when nobody else holds it, without waiting; whether it did.
    bool TryAlone();
    /// Takes the lock alone, waiting while another holds it.
    void Alone();
    /// Takes the lock shared, waiting while another holds it alone; held alone, it is shared
    /// from then on.
    void Share();

private:
    /// Takes the lock as `flock` is told by `how`, waiting as long as it takes.
    void Wait(int how);

    Files::Path m_where;
    Files::Descriptor m_file;
};

}  // namespace Platform
