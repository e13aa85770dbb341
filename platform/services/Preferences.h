#pragma once

#include <string>
#include <string_view>

#include "platform/core/Files.h"

/// The player's settings: whole numbers, reals and texts by key. Until `Open` they live in memory
/// only, and `FrameLoop::Reset` saves them and takes them back to that, empty.
namespace Platform::Preferences {

/// Reads the file, if there is one, and from then on saves to it at the end of every frame that
/// changed something. What is malformed in it is logged and skipped, after the file has been copied
/// to the same name with ".bad" added. The file is the one that the last part of `file` names in
/// the open folder `folder`, which is held from then on whatever becomes of its name; `file` is
/// what is said about them. Throws an IoError when the folder cannot be held.
void Open(int folder, const Files::Path& file);

/// The fallback stands in for a missing key and for a value of another kind.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
/// Throws an ArgumentError for what the file could not hold: a number that is not finite, or a key
/// or text that is not UTF-8.
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Replaces the file in one step, if anything changed. Throws an IoError.
void Save();

}  // namespace Platform::Preferences
