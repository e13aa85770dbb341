#pragma once

namespace QELM::Engine {

enum class SpawnStatus {
    None,
    /// The wave waits for the player's command.
    NotStarted,
    Delay,
    /// The wave can be called early.
    CountDown,
    Spawning,
    /// No wave is left.
    Finished,
};

}  // namespace QELM::Engine
