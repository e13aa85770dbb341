#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bridge/loading/ModuleResolver.h"
#include "platform/assets/TextAsset.h"
#include "platform/scene/Task.h"

namespace QELM::Engine {

/// Fetches files from the level server, the disk or the asset catalogue. It must outlive its tasks.
///
/// The level server has one allowance of real time for all the files that one reader asks of it.
/// Once a request gets no answer at all, or the allowance is spent, the server is given up: its
/// locations are passed over for the rest of the load, so that a silent or slow server costs at
/// most the allowance and the level comes from the next location instead.
class ModuleFileReader {
public:
    using Callback = std::function<void(std::string_view bytes)>;

    /// Seconds for all the files together, and for any one of them.
    static constexpr double ServerAllowanceSeconds = 15;
    static constexpr double ServerFileTimeoutSeconds = 10;

    explicit ModuleFileReader(double serverAllowanceSeconds = ServerAllowanceSeconds)
        : m_serverAllowance(serverAllowanceSeconds) {}

    /// Calls back with the file's bytes, or logs why there are none. A file larger than the bound
    /// of its kind (Assets::LargestFileFor) is a TooLargeError instead, from whichever place.
    Platform::Task Read(ModuleLocation location, std::string fileName, Callback callback);

    /// Lets go of the catalogue's assets that were read so far.
    void Clear() { m_loadedAssets.clear(); }

    bool HasGivenUpServer() const { return m_serverGivenUp; }

private:
    Platform::Task ReadFromCatalogue(std::string path, Callback callback);
    Platform::Task ReadFromServer(std::string url, std::string fileName, Callback callback);

    /// Seconds that the next request may take; none left gives the server up.
    double ServerTimeLeft(const std::string& url);
    void GiveUpServer(const std::string& reason);

    std::vector<std::shared_ptr<Platform::TextAsset>> m_loadedAssets;
    double m_serverAllowance;
    std::optional<double> m_serverFirstAsked;
    bool m_serverGivenUp = false;
};

}  // namespace QELM::Engine
