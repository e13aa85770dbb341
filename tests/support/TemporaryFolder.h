#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"

namespace Tests {

/// A fresh folder that is removed, with everything in it, when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw Platform::IoError("Cannot make a temporary folder.");
        }
        m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    /// Puts a file in the folder and returns its full path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        Platform::Files::Write(m_path / name, bytes);
        return m_path / name;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace Tests
