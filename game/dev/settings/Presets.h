#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "schema/records/JsonForm.h"

namespace QELM::TarnWick::Card {

/// Records of one kind, each from a JSON file and named after it, of which one is chosen.
template <typename T>
class Presets {
public:
    /// Reads the sub-folder `folder` of each path, which counts from the data folder. A later file
    /// replaces an earlier one of its name, and a malformed one is logged and left out. If the
    /// chosen name is not among them, the first is chosen.
    void Load(const std::vector<std::string>& paths, std::string_view folder) {
        m_names.clear();
        m_records.clear();
        for (const std::string& path : paths) {
            const std::string prefix = fmt::format("Assets/{}/{}/", path, folder);
            for (const std::string& address : Platform::Assets::List(prefix)) {
                if (address.ends_with(".json") &&
                    address.find('/', prefix.size()) == address.npos) {
                    Read(address);
                }
            }
        }
        if (!m_records.contains(ChosenName) && !m_names.empty()) {
            ChosenName = m_names.front();
        }
    }

    /// In the order first met.
    const std::vector<std::string>& Names() const { return m_names; }

    /// The empty record when none has that name.
    const T& Chosen() const {
        const auto found = m_records.find(ChosenName);
        return found == m_records.end() ? T::default_instance() : found->second;
    }

    std::string ChosenName;

private:
    void Read(const std::string& address) {
        const auto file = Platform::Assets::Load<Platform::TextAsset>(address);
        try {
            if (m_records.insert_or_assign(file->Name, Records::ParseJson<T>(file->Text()))
                    .second) {
                m_names.push_back(file->Name);
            }
        } catch (const Records::ReadError& error) {
            Platform::Log::Error("Failed to parse {}: {}", address, error.what());
        }
    }

    std::vector<std::string> m_names;
    std::map<std::string, T> m_records;
};

}  // namespace QELM::TarnWick::Card
