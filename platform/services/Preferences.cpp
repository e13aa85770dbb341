/*
 * Keeps typed values by key in a JSON object and writes them to a file. Until Open has succeeded
 * the store has no folder, and everything works in memory while Save does nothing. Changes go
 * through MarkChanged, and the hook at the end of a frame then saves them in one write, however
 * many there were. Saving also happens on a reset of the frame loop.
 */
#include "platform/services/Preferences.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/Descriptor.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"
#include "platform/services/Resettable.h"

namespace Platform {
namespace {

struct Store {
    Json Values = Json::object();
    /// The folder that holds them, as it was opened; none while they live in memory only.
    Files::Descriptor Folder;
    Files::Path File;
    // Cleared only after a successful write, whereas IsAutosaveDue is cleared before the attempt.
    // After a failed write the autosave rests until the next change, but an explicit Save still
    // tries again.
    bool IsUnsaved = false;
    bool IsAutosaveDue = false;
    FrameHook Autosave;

    void MarkChanged() { IsUnsaved = IsAutosaveDue = true; }
};

Store& TheStore() {
    // Hooked in ahead of the store's own reset, so that the last changes of a run are kept.
    [[maybe_unused]] static const bool hooked = (FrameLoop::OnReset(Preferences::Save), true);
    return Resettable<Store>();
}

const Json* Find(std::string_view key, JsonKind kind) {
    const Json* value = FindMember(TheStore().Values, key);
    // The kind has to match, so a value stored as an Int is not found by GetFloat, which then
    // returns its fallback.
    return value && KindOf(*value) == kind ? value : nullptr;
}

void Set(std::string_view key, const Json& value) {
    // Setting the same value again causes no write. The lookup by kind matters here: JSON holds 1
    // and 1.0 to be equal, yet going from Int to Float is a change.
    if (const Json* old = Find(key, KindOf(value)); old && *old == value) {
        return;
    }
    try {
        // The text is thrown away; this only makes bad UTF-8 fail here, at the caller who passed
        // it, and not later in Save, where it would block all other values too.
        Json::array({key, value}).dump();
    } catch (const Json::exception&) {
        throw ArgumentError("The keys and texts of preferences must be UTF-8.");
    }
    TheStore().Values[std::string(key)] = value;
    TheStore().MarkChanged();
}

/// Takes over the sound entries, and returns whether all were.
bool ReadEntries(const std::string& text, const std::string& source) {
    const Json file = ParseJson(text, source);
    if (!file.is_object()) {
        throw FormatError(fmt::format("{}: expected a record of preferences", source));
    }
    for (const auto& [key, value] : file.items()) {
        const JsonKind kind = KindOf(value);
        if (kind == JsonKind::Int || kind == JsonKind::Float || kind == JsonKind::String) {
            TheStore().Values[key] = value;
        } else {
            Log::Error("{}: {}: expected Int, Float or String, found {}", source, key,
                       ToString(kind));
        }
    }
    // The counts can be compared because Open starts from an empty store. Of three entries with
    // one Bool among them, two are taken, and the result is false.
    return TheStore().Values.size() == file.size();
}

void Read(int folder, const Files::Path& file) {
    const std::string text = Files::ReadIn(folder, file);
    // This stays false if the parser throws as well, so a file that is broken as a whole is set
    // aside just like one with a few bad entries.
    bool isSound = false;
    Log::Guard([&] { isSound = ReadEntries(text, file.string()); });
    if (!isSound) {
        Files::WriteIn(folder, file.string() + ".bad", text);
    }
}

}  // namespace

void Preferences::Open(int folder, const Files::Path& file) {
    Store& store = TheStore() = {};
    // The store holds its own duplicate of the descriptor, so the caller may close the one passed
    // in.
    Files::Descriptor held(fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!held) {
        throw IoError(fmt::format("{}: {}", file.parent_path().string(), std::strerror(errno)));
    }
    Files::RemoveStaleDraftsIn(held.Get(), file);
    struct stat status {};
    // A missing file is no error: the store starts out empty, and the first save creates the file.
    const bool isThere = fstatat(held.Get(), file.filename().c_str(), &status, 0) == 0;
    if (isThere && !S_ISREG(status.st_mode)) {
        Log::Error("The preferences {} are not a regular file, so they are kept in memory only.",
                   file.string());
        return;
    }
    // A file that could be neither read nor set aside must not be overwritten.
    if (isThere && !Log::Guard([&] { Read(held.Get(), file); })) {
        return;
    }
    // The folder is set last, as it is what allows Save to write. The early returns above leave it
    // unset and so protect the file on disk.
    store.Folder = std::move(held);
    store.File = file;
    store.Autosave = FrameHook(Phase::End, [] {
        // Tried once a change, so that a full disk does not log an error every frame.
        if (std::exchange(TheStore().IsAutosaveDue, false)) {
            Save();
        }
    });
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json* value = Find(key, JsonKind::Int);
    return value ? value->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json* value = Find(key, JsonKind::Float);
    return value ? value->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json* value = Find(key, JsonKind::String);
    return value ? value->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no way to write infinity or NaN; they would be saved as null, which ReadEntries
    // does not accept.
    if (!std::isfinite(value)) {
        throw ArgumentError(fmt::format("The preference \"{}\" cannot be {}.", key, value));
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    // Any kind counts, so a key can exist while a getter of another type still returns its
    // fallback.
    return FindMember(TheStore().Values, key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a key that is not there changes nothing and therefore causes no write.
    if (TheStore().Values.erase(std::string(key)) > 0) {
        TheStore().MarkChanged();
    }
}

void Preferences::DeleteAll() {
    TheStore().Values.clear();
    TheStore().MarkChanged();
}

void Preferences::Save() {
    Store& store = TheStore();
    if (store.IsUnsaved && store.Folder) {
        // If the write throws, the next line is not reached and the changes still count as
        // unsaved.
        Files::WriteIn(store.Folder.Get(), store.File, store.Values.dump(2) + '\n');
        store.IsUnsaved = false;
    }
}

}  // namespace Platform
