#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file access. Failures are IoErrors that name the file and the reason.
namespace Platform::Files {

using Path = std::filesystem::path;

/// Whether `path` is a regular file.
bool Exists(const Path& path);

/// What `Read` takes unless told otherwise: many times the largest file of the game or of a level.
inline constexpr uint64_t LargestFile = uint64_t{16} << 20;

/// Only a regular file, or a link to one, is read, and only one of at most `largest` bytes: a
/// larger one is a TooLargeError that names the file and the bound, raised before anything is
/// read when the file says its size, and as soon as the bound is passed when it grows meanwhile.
std::string Read(const Path& path, uint64_t largest = LargestFile);

/// Replaces the file in one step, making its folder if need be: after a crash it holds either
/// the old bytes or the new ones. A link in its place is replaced rather than followed; anything
/// else that is not a regular file is an error, and is left as it is. The draft is written in a
/// folder made afresh beside it, so that nothing that others put there can keep it from being
/// saved or lead it elsewhere.
void Write(const Path& path, std::string_view bytes);
/// The same for the file that the last part of `path` names in the open folder `folder`, which
/// is not looked up again; `path` is what errors name.
void WriteIn(int folder, const Path& path, std::string_view bytes);

/// As Read, for the file that the last part of `path` names in the open folder `folder`.
std::string ReadIn(int folder, const Path& path, uint64_t largest = LargestFile);

/// Removes the drafts that a `Write` to `path` left behind when its process died, and returns how
/// many. Drafts of processes that still run are kept.
int RemoveStaleDrafts(const Path& path);
int RemoveStaleDraftsIn(int folder, const Path& path);

/// Every file below `folder`, relative to it, sorted, as Folder::List finds them within its
/// bounds. Empty when there is no such folder. For a folder of the game's own; one that someone
/// else may fill is opened and listed once, by a Folder, and what the listing passed over said.
std::vector<std::string> List(const Path& folder);

/// Whether a name from outside stays below the folder that it is joined to: it is not empty or
/// absolute, and has no ".." segment, backslash or control character.
bool IsSafeRelativePath(std::string_view name);

/// The checkout's `assets/`, and the folder of what the build generates from it.
Path SourceAssets();
Path GeneratedAssets();

}  // namespace Platform::Files
