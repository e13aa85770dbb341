#include "platform/core/Files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Platform::Files {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const Path& path, const char* mode) {
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

IoError Failure(std::string_view verb, const Path& path) {
    return IoError(fmt::format("Cannot {} {}: {}", verb, path.string(), std::strerror(errno)));
}

}  // namespace

bool Exists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string Read(const Path& path) {
    const File file = Open(path, "rb");
    if (!file) {
        throw Failure("read", path);
    }
    std::string bytes;
    char block[1 << 16];
    while (const size_t count = std::fread(block, 1, sizeof block, file.get())) {
        bytes.append(block, count);
    }
    if (std::ferror(file.get())) {
        throw Failure("read", path);
    }
    return bytes;
}

void Write(const Path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);

    // Renaming over a device or a pipe would replace it.
    const bool inPlace = std::filesystem::is_other(path, ignored);
    const Path draft = inPlace ? path : Path(fmt::format("{}.{}.new", path.string(), getpid()));
    const File file = Open(draft, "wb");
    const bool written =
        file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
        std::fflush(file.get()) == 0 &&
        (inPlace ||
         (fsync(fileno(file.get())) == 0 && std::rename(draft.c_str(), path.c_str()) == 0));
    if (!written) {
        const IoError failure = Failure("write", path);
        if (!inPlace) {
            std::filesystem::remove(draft, ignored);
        }
        throw failure;
    }
}

std::vector<std::string> List(const Path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
         !error && entry != end; entry.increment(error)) {
        if (Exists(entry->path())) {
            names.push_back(entry->path().lexically_relative(folder).generic_string());
        }
    }
    std::ranges::sort(names);
    return names;
}

bool IsSafeRelativePath(std::string_view name) {
    const auto isForbidden = [](unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; };
    return !name.empty() && !name.starts_with('/') && std::ranges::none_of(name, isForbidden) &&
           std::ranges::count(Text::Split(name, '/'), "..") == 0;
}

Path SourceAssets() {
    return TARNWICK_SOURCE_ASSETS;
}

Path GeneratedAssets() {
    return TARNWICK_GENERATED_ASSETS;
}

}  // namespace Platform::Files
