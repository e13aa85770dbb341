/*
 * Lists a build's stored type and commit as fields, and its computed version and platform as
 * properties.
 */
#include "game/shell/kernel/BuildInfo.h"

#include "platform/services/Application.h"

namespace QELM::TarnWick {

void BuildInfo::Describe(Platform::FieldTable<BuildInfo>& table) {
    table.Field("Type", &BuildInfo::Type)
        .Field("CommitSha", &BuildInfo::CommitSha)
        .Property("Version", &BuildInfo::Version)
        .Property("Platform", &BuildInfo::Platform);
}

std::string BuildInfo::Version() const {
    const std::string version(Platform::Application::Version);
    // Version 1.4 with commit ab12 gives 1.4.ab12, and without a commit 1.4 alone.
    return CommitSha.empty() ? version : version + "." + CommitSha;
}

std::string BuildInfo::Platform() const {
    return Platform::EnumName(Platform::Application::RunningOn);
}

}  // namespace QELM::TarnWick
