#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Descriptor.h"
#include "platform/core/Files.h"

namespace Platform {

/// A folder of this user's that nobody else may read or write, held open. Everything done in it
/// goes through the open folder, never through a link, so that once it has been checked nothing
/// done to its name, or to the names above it, changes what it holds. Errors are IoErrors that name
/// the folder. Lives as long as its owner keeps it.
class OwnFolder {
public:
    /// Opens the folder at `path`, making it if need be, once nobody else could put another in its
    /// place (OpenWhereNoOneElseCanSwap). It must be this user's own and no link; it is then made
    /// readable and writable by this user alone, if it is not already, and what is made in it is
    /// given to nobody else by an access list of the folder's.
    static OwnFolder Make(const Files::Path& path);

    /// The same for the folder `name` in this one.
    OwnFolder MakeInside(std::string_view name) const;

    /// The folder `name` in this one, as MakeInside checks it, but only if it is there.
    OwnFolder OpenInside(std::string_view name) const;

    /// A folder in this one that was not there before, named `prefix` and a few random letters, so
    /// that nothing in it can come from anyone else or from another run.
    OwnFolder MakeAfresh(std::string_view prefix) const;

    /// The path that it was opened by, for what is said about it; its last part is its name.
    const Files::Path& Where() const { return m_where; }
    /// The open folder, for what is handed on to another program.
    int Handle() const { return m_folder.Get(); }
    /// A path that leads to this very folder for as long as it is held, whatever becomes of the
    /// names on the way: for what takes a path rather than the open folder.
    Files::Path Through() const;

    /// The names of what lies directly in it, sorted.
    std::vector<std::string> Names() const;

    /// Removes `name` from it, with everything below if it is a folder; links are removed, not
    /// followed.
    void Remove(std::string_view name) const;

    /// Puts `inside`, a folder made in this one, in the place of `to`, in one step, so that
    /// whoever looks at `to` finds either the old or the new; nothing is done when its name has
    /// come to mean something else meanwhile. What `to` was, if anything, is left in this folder
    /// under another name that begins with the name of `inside`, for the caller to remove when
    /// nobody uses it.
    void Replace(const OwnFolder& inside, std::string_view to) const;

private:
    OwnFolder(Files::Path where, Files::Descriptor folder);
    /// Opens `name` in the open folder `parent`, making it if asked, and checks it.
    static OwnFolder OpenIn(int parent, const Files::Path& where, bool make);

    Files::Path m_where;
    Files::Descriptor m_folder;
};

}  // namespace Platform
