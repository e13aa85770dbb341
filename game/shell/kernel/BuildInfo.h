#pragma once

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/core/Settings.h"

namespace QELM::TarnWick {

/// An asset that says which build this is.
struct BuildInfo {
    enum class BuildType { Development, Release };

    static void Describe(Platform::FieldTable<BuildInfo>& table);

    /// The application's version, followed by the commit if that is known.
    std::string Version() const;
    std::string Platform() const;

    /// One program serves as both kinds, so a file that does not say leaves it to the options.
    BuildType Type = ::Platform::IsDevelopmentBuild() ? BuildType::Development : BuildType::Release;
    std::string CommitSha;
};

}  // namespace QELM::TarnWick
