#pragma once

#include <string>

#include "platform/core/Files.h"
#include "platform/scene/Task.h"

/// A content catalogue on a server: a JSON object whose "files" name the files that lie beside it,
/// laid out like the data folder. Those may be scripts that run with the menus' full rights, so
/// they pass the same network gate as the level server's files, and no redirect is followed.
namespace QELM::TarnWick::RemoteCatalog {

/// The address up to its last slash.
std::string BaseOf(const std::string& url);

/// Makes `folder` a copy of the catalogue's content, fit to be an asset root. Throws an error that
/// names the address at fault.
Platform::Task CopyTo(std::string url, Platform::Files::Path folder);

}  // namespace QELM::TarnWick::RemoteCatalog
