#pragma once

#include <deque>

#include "engine/common/Types.h"

namespace QELM::Engine {

class PlayerInfo {
public:
    static constexpr int DefaultPlayerId = 1;
    static constexpr int DefaultTeamId = 1;
    static constexpr int DefaultEnemyPlayerId = -1;
    static constexpr int DefaultEnemyTeamId = -1;

    PlayerInfo(int team, int playerId, int initialGold)
        : Gold(initialGold), m_team(team), m_playerId(playerId) {}

    int Team() const { return m_team; }
    int PlayerId() const { return m_playerId; }

    FP Gold;

private:
    int m_team;
    int m_playerId;
};

/// The players of a battle and their gold. None is ever removed, and references to them last.
class PlayerData {
public:
    /// Adds the local player and then the enemy, both without gold.
    void RegisterDefaultPlayers();

    /// The first player with that id, or null.
    PlayerInfo* FindPlayerInfo(int playerId);

    /// A player that nobody registered is logged and created, on a team of its own.
    PlayerInfo& GetPlayerInfo(int playerId);

    /// The local player.
    PlayerInfo& DefaultPlayerInfo() { return GetPlayerInfo(PlayerInfo::DefaultPlayerId); }

    /// In order of registration.
    std::deque<PlayerInfo> AllPlayers;
};

}  // namespace QELM::Engine
