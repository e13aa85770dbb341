#pragma once

#include <memory>
#include <vector>

#include "engine/bridge/hud/units/UnitHealthBarUi.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

/// The widgets that come and go with one unit status frame each, and the pools that they draw on.
class UnitWidgets {
public:
    explicit UnitWidgets(UiManager& manager);

    /// Makes the frame's widget if need be. A frame of a kind that has none is ignored.
    void Update(const UnitStatusFrame& frame);
    /// The same for a unit's own health bar, which is left alone while its news cannot change
    /// what it shows.
    void Update(const UnitStatusFrame& frame, const HealthBarNews& news);
    void RemoveStale();

    GameObjectPool& SelectHealthBarPool(HealthBarType type);

private:
    /// A widget with the instance id of its frame, and the pass that last brought that frame.
    struct Entry {
        int InstanceId;
        int Pass;
        std::unique_ptr<UnitStatusFrameUi> Widget;
        /// For a health bar: the bar, whether it waits for other health, as hidden bars do, and
        /// the news of health that it last showed. Kept here so that the walk over the bars need
        /// not visit them.
        UnitHealthBarUi* Bar = nullptr;
        bool WaitsForHealth = false;
        uint32_t HealthShown = 0;
        /// Only asked for ahead of its turn.
        const UnitStatusFrame* Frame = nullptr;
    };

    /// How far a look-ahead has come: the entries before `At` it has passed, of which `Shown`
    /// come after the next and were counted as shown.
    struct Ahead {
        size_t At = 0;
        size_t Shown = 0;
    };

    /// The entry of that instance id, made if need be; null for a frame without a widget.
    Entry* Reach(const UnitStatusFrame& frame, int instanceId);
    /// Asks for what the entries after the next few will read, for the entry before the next,
    /// which is about to be shown. Inlined by force, or else the compiler, which sees it change
    /// nothing, drops its calls.
    [[gnu::always_inline]] void LookAhead();
    /// Moves `ahead` on until it has passed `shown` entries that will be shown, and returns the
    /// last of them when it has just reached it, or null.
    [[gnu::always_inline]] const Entry* MoveOn(Ahead& ahead, size_t shown) const;
    std::unique_ptr<UnitStatusFrameUi> MakeWidget(const UnitStatusFrame& frame);
    std::unique_ptr<UnitHealthBarUi> MakeHealthBar(const UnitStatusFrame& frame);

    UiManager& m_manager;
    GameObjectPool m_creepHealthBarPool;
    GameObjectPool m_troopHealthBarPool;
    GameObjectPool m_shipHealthBarPool;
    GameObjectPool m_speechBubblePool;
    /// By rising instance id, the order in which a pass hands out the frames, so that the next
    /// frame's widget is nearly always the one after the last.
    std::vector<Entry> m_entries;
    size_t m_next = 0;
    /// Each entry is looked ahead at once a pass, by each of these, rather than the entries
    /// ahead being counted again for each bar shown.
    Ahead m_near;
    Ahead m_far;
};

}  // namespace QELM::Engine
