#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file access. Failures are IoErrors that name the file and the reason.
namespace Platform::Files {

using Path = std::filesystem::path;

/// Whether `path` is a regular file.
bool Exists(const Path& path);

std::string Read(const Path& path);

/// Replaces the file in one step, making its folder if need be: after a crash it holds either
/// the old bytes or the new ones.
void Write(const Path& path, std::string_view bytes);

/// Every file below `folder`, relative to it, sorted. Empty when there is no such folder.
std::vector<std::string> List(const Path& folder);

/// Whether a name from outside stays below the folder that it is joined to: it is not empty or
/// absolute, and has no ".." segment, backslash or control character.
bool IsSafeRelativePath(std::string_view name);

/// The checkout's `assets/`, and the folder of what the build generates from it.
Path SourceAssets();
Path GeneratedAssets();

}  // namespace Platform::Files
