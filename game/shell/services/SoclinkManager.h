#pragma once

#include <string>
#include <vector>

#include "game/shell/kernel/MonoSingleton.h"

namespace QELM::TarnWick {

/// The menus' door to the social network's login.
class SoclinkManager : public MonoSingleton<SoclinkManager> {
public:
    static void Describe(FieldTable<SoclinkManager>& table);

    Task Initialize(ProgressCallback progressCallback) override;

    /// The callback comes through the main thread's queue, whatever the outcome: ask IsLoggedIn.
    void Login(std::vector<std::string> permissions, std::function<void()> callback);

    bool IsLoggedIn() const;

    // Both throw a NullReferenceError before a login has succeeded.
    std::string SoclinkId() const;
    std::string SoclinkAccessToken() const;
};

}  // namespace QELM::TarnWick
