/*
 * Registers the two default players and finds players by a linear search for their id. A lookup
 * that must succeed creates the player it misses.
 */
#include "engine/data/PlayerData.h"

#include <algorithm>

namespace QELM::Engine {

void PlayerData::RegisterDefaultPlayers() {
    AllPlayers.emplace_back(PlayerInfo::DefaultTeamId, PlayerInfo::DefaultPlayerId, 0);
    AllPlayers.emplace_back(PlayerInfo::DefaultEnemyTeamId, PlayerInfo::DefaultEnemyPlayerId, 0);
}

PlayerInfo* PlayerData::FindPlayerInfo(int playerId) {
    const auto found = std::ranges::find(AllPlayers, playerId, &PlayerInfo::PlayerId);
    return found != AllPlayers.end() ? &*found : nullptr;
}

PlayerInfo& PlayerData::GetPlayerInfo(int playerId) {
    if (PlayerInfo* player = FindPlayerInfo(playerId)) {
        return *player;
    }
    Log::Error("Cannot find player info for {}", playerId);
    // Appending to a deque leaves references to earlier players valid. An unknown id 7 becomes
    // player 7 on team 7, and the next lookup finds it without logging.
    return AllPlayers.emplace_back(playerId, playerId, 0);
}

}  // namespace QELM::Engine
