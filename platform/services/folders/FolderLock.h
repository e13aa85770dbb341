#pragma once

#include <chrono>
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
    /// Takes the lock alone, waiting while another holds it, for at most `most`: a holder that
    /// was stopped, as by a debugger or a suspended terminal, must not keep this waiting for ever.
    /// Throws, naming the file, when it is still held then.
    void Alone(std::chrono::milliseconds most);
    /// Takes the lock shared, waiting as Alone does while another holds it alone; held alone, it
    /// is shared from then on.
    void Share(std::chrono::milliseconds most);

private:
    /// Takes the lock as `flock` is told by `how`, trying again until `most` has passed.
    void Wait(int how, std::chrono::milliseconds most);

    Files::Path m_where;
    Files::Descriptor m_file;
};

}  // namespace Platform
