#include "engine/simulation/ui/UiStateSystem.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/common/WalkOrder.h"
#include "engine/components/EnumNames.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/core/TowerBuildLimitSystem.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/AbilitiesFrame.h"
#include "engine/simulation/ui/BattleFrames.h"
#include "engine/simulation/ui/UnitOverlay.h"
#include "engine/simulation/ui/UnitStatusFrame.h"

namespace QELM::Engine {

namespace {

// The HUD's templates for the frames that every battle has.
constexpr int PlayerStatusTypeId = 0;
constexpr int HoveredUnitTypeId = 1;
constexpr int WaveStatusTypeId = 2;
constexpr int FeedbackTypeId = 0;

constexpr int OnlyWaveUiId = 0;

/// Hands out memory that starts a cache line, so that the fields of every frame of a kind fall on
/// the lines alike: past the shared pointer's counts, what a pass over the units reads of a
/// health bar, from Visible to UnitCount, takes two lines rather than three.
template <typename T>
struct LineAligned {
    using value_type = T;

    LineAligned() = default;
    template <typename U>
    explicit LineAligned(const LineAligned<U>& /*other*/) {}

    T* allocate(size_t count) {
        return static_cast<T*>(
            ::operator new (count * sizeof(T), std::align_val_t{Platform::CacheLine}));
    }
    void deallocate(T* memory, size_t count) {
        ::operator delete (memory, count * sizeof(T), std::align_val_t{Platform::CacheLine});
    }

    template <typename U>
    bool operator==(const LineAligned<U>& /*other*/) const {
        return true;
    }
};

/// Heroes and the ship have panels of their own, which the trigger script asks for.
bool GetsHealthBar(const UnitComponent& unit, const UnitStatsComponent& stats,
                   const BehaviorComponent& behavior) {
    return unit.UnitType() == UnitType::Unit && stats.Alive() &&
           behavior.BehaviorType != BehaviorType::TdHero &&
           behavior.BehaviorType != BehaviorType::TdShip;
}

/// Asks for what a pass over the units reads of a health bar, and writes when the unit moves.
void PrefetchShown(const UnitStatusFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    const auto* first = reinterpret_cast<const char*>(&frame->Visible);
    const auto* last = reinterpret_cast<const char*>(&frame->UnitCount + 1) - 1;
    for (const char* line = first; line < last; line += Platform::CacheLine) {
        Platform::Prefetch(line);
    }
    Platform::Prefetch(last);
}

/// Whether a bar shows other health than before, to the bit.
bool ChangesHealth(const UnitStatusFrame& frame, const UnitHealthComponent& health) {
    return frame.UnitHealth.CurHealth.Raw() != health.CurHealth.Raw() ||
           frame.UnitHealth.MaxHealth.Raw() != health.MaxHealth.Raw();
}

/// Whether a bar holds what RefreshHealthBar would copy into it, to the byte: most units stand or
/// keep their health from one update to the next, and a bar left unwritten stays clean.
bool HoldsAlready(const UnitStatusFrame& frame, const PositionComponent& position,
                  const UnitHealthComponent& health, const UnitSelectionComponent& selection) {
    return frame.UnitCount == 1 && frame.UnitEntity == frame.Entity &&
           std::memcmp(&frame.UnitPosition, &position, sizeof(position)) == 0 &&
           std::memcmp(&frame.UnitHealth, &health, sizeof(health)) == 0 &&
           std::memcmp(&frame.Selection, &selection, sizeof(selection)) == 0;
}

}  // namespace

size_t UiStateSystem::KeyHash::operator()(const UiFrameKey& key) const noexcept {
    return std::hash<Entity>()(key.Entity) + static_cast<size_t>(key.Id) * 0x9E3779B9;
}

UiStateSystem::UiStateSystem() : ComponentSystemWithInitializer({.After = {"LocalInputSystem"}}) {}

template <typename Frame, typename... Arguments>
void UiStateSystem::Show(const UiFrameKey& key, const Arguments&... arguments) {
    if (UiFrame* shown = Find(key)) {
        // Left unwritten when it shows already, as nearly every frame does, so that its cache
        // line stays clean.
        if (!shown->Visible) {
            shown->Visible = true;
        }
        return;
    }
    const auto frame =
        std::allocate_shared<Frame>(LineAligned<Frame>(), ++m_lastInstanceId, arguments...);
    m_uiFrames.emplace_hint(m_uiFrames.end(), frame->InstanceId, frame);
    m_listedFrames.push_back({.InstanceId = frame->InstanceId, .Frame = frame.get()});
    frame->InitFrame(*this);
    if (HoldsHealthBar(key)) {
        m_listedFrames.back().HealthBar = key.Entity.Index;
    }
}

UnitStatusFrame* UiStateSystem::GetUnitStatusFrame(UnitStatusMode mode, Entity entity,
                                                   int typeId) const {
    return static_cast<UnitStatusFrame*>(Find(UnitStatusFrame::KeyOf(mode, entity, typeId)));
}

void UiStateSystem::ClearUiMessages() {
    const auto clear = [](auto& messages) {
        if (messages) {
            messages->clear();
        }
    };
    std::apply([&](auto&... lists) { (clear(lists), ...); }, m_uiMessages);
}

void UiStateSystem::SetUserFeedbackMessage(std::string message) {
    m_userFeedbackMessage = std::move(message);
    m_userFeedbackIsSet = true;
    Show<UserFeedbackFrame>(UserFeedbackFrame::KeyOf(FeedbackTypeId), FeedbackTypeId);
}

void UiStateSystem::OnCreate() {
    m_units = GetEntityQuery<UnitComponent, UnitStatsComponent, BehaviorComponent>();
    EnqueueUiCommand({.Type = UiCommandType::ShowPlayerUi,
                      .TypeId = PlayerStatusTypeId,
                      .PlayerId = PlayerInfo::DefaultPlayerId});
    EnqueueUiCommand({.Type = UiCommandType::ShowUnitStatusUi,
                      .TypeId = HoveredUnitTypeId,
                      .UnitStatusMode = UnitStatusMode::PreSelected});
    EnqueueUiCommand({.Type = UiCommandType::ShowWaveStatusUi, .TypeId = WaveStatusTypeId});
}

void UiStateSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem, m_sharedDataSystem, m_spawnSystem, m_tagSystem, m_selectTargetSystem,
          m_selectedSystem, m_preSelectionSystem, m_localInputSystem, m_towerBuildLimitSystem);
}

void UiStateSystem::OnUpdate() {
    // A command leaves the queue before it runs, so that a bad one fails only once.
    while (!m_uiCommands.empty()) {
        const UiCommand command = std::move(m_uiCommands.front());
        m_uiCommands.pop_front();
        Execute(command);
    }
    VisitUnits();
    UpdateFrames();
}

void UiStateSystem::Execute(const UiCommand& command) {
    const int typeId = command.TypeId;
    const Entity unit = command.BindingEntity;
    const UiFrameKey abilities = AbilitiesFrame::KeyOf(unit, typeId);
    const UiFrameKey player = PlayerFrame::KeyOf(command.PlayerId);
    const UiFrameKey unitStatus = UnitStatusFrame::KeyOf(command.UnitStatusMode, unit, typeId);
    const UiFrameKey waveStatus = WaveStatusFrame::KeyOf(OnlyWaveUiId);

    switch (command.Type) {
        case UiCommandType::ShowAbilitiesUi:
            return Show<AbilitiesFrame>(abilities, typeId, unit, command.UiSlotKey);
        case UiCommandType::ShowPlayerUi:
            return Show<PlayerFrame>(player, typeId, command.PlayerId);
        case UiCommandType::ShowUnitStatusUi:
            return Show<UnitStatusFrame>(unitStatus, typeId, command.UnitStatusMode, unit,
                                         command.UiSlotKey, command.Property,
                                         SpeechBubbleAttributes{command.Title, command.Text});
        case UiCommandType::ShowWaveStatusUi:
            return Show<WaveStatusFrame>(waveStatus, typeId, OnlyWaveUiId);
        case UiCommandType::HideAbilitiesUi: return Hide(abilities);
        case UiCommandType::HidePlayerUi: return Hide(player);
        case UiCommandType::HideUnitStatusUi: return Hide(unitStatus);
        case UiCommandType::HideWaveStatusUi: return Hide(waveStatus);
        default:
            throw Platform::Error("Unhandled UI command type " +
                                  NameAt(static_cast<int>(command.Type), {"Invalid"}));
    }
}

void UiStateSystem::VisitUnits() {
    const bool drawsOverlays = !Build::DisableDebugDraw && DebugSwitches::Current().Any() &&
                               DebugCanvas::Current != nullptr;
    ++m_unitPasses;
    // Each row's bar of the last pass: most rows hold the same unit as then, and so tell which
    // frame to ask for ahead without reading the bar's entry first.
    const UnitStatusFrame** walked = Common::FitToWalk(m_walkedBars, m_units);
    for (const Chunk& chunk : m_units.Chunks()) {
        const auto entities = chunk.Entities();
        const auto units = chunk.Components<UnitComponent>();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto behaviors = chunk.Components<BehaviorComponent>();
        // What a health bar shows, to bring it up to date here rather than in the walk over the
        // frames, which would look each component up again.
        const bool barsReadHere = chunk.Has<PositionComponent>() &&
                                  chunk.Has<UnitHealthComponent>() &&
                                  chunk.Has<UnitSelectionComponent>();
        const auto positions =
            barsReadHere ? chunk.Components<PositionComponent>() : std::span<PositionComponent>();
        const auto healths = barsReadHere ? chunk.Components<UnitHealthComponent>()
                                          : std::span<UnitHealthComponent>();
        const auto selections = barsReadHere ? chunk.Components<UnitSelectionComponent>()
                                             : std::span<UnitSelectionComponent>();
        for (size_t row = 0; row < chunk.Count(); ++row, ++walked) {
            if (const size_t ahead = row + BarsAhead; barsReadHere && ahead < chunk.Count()) {
                const auto index = static_cast<size_t>(entities[ahead].Index);
                if (index < m_healthBars.size()) {
                    Platform::Prefetch(&m_healthBars[index]);
                }
            }
            // Of a behaviour, which is large, only the type is read: the rows lie lines apart.
            if (const size_t ahead = row + BarsAhead; ahead < chunk.Count()) {
                Platform::Prefetch(&behaviors[ahead]);
            }
            if (const size_t ahead = row + UnitFramesAhead; barsReadHere && ahead < chunk.Count()) {
                PrefetchShown(walked[UnitFramesAhead]);
            }
            const Entity entity = entities[row];
            *walked = nullptr;
            if (GetsHealthBar(units[row], stats[row], behaviors[row])) {
                constexpr int Bar = UnitStatusFrame::HealthBarTypeId;
                const UiFrameKey key = UnitStatusFrame::KeyOf(UnitStatusMode::Unit, entity, Bar);
                Show<UnitStatusFrame>(key, Bar, UnitStatusMode::Unit, entity, 0, 0, std::nullopt);
                if (barsReadHere && HoldsHealthBar(key)) {
                    HealthBarEntry& bar = m_healthBars[static_cast<size_t>(entity.Index)];
                    auto& frame = *static_cast<UnitStatusFrame*>(bar.Frame);
                    if (ChangesHealth(frame, healths[row])) {
                        bar.HealthChangedBy = m_unitPasses;
                    }
                    if (!HoldsAlready(frame, positions[row], healths[row], selections[row])) {
                        frame.RefreshHealthBar(positions[row], healths[row], selections[row]);
                    }
                    bar.RefreshedBy = m_unitPasses;
                    *walked = &frame;
                }
            }
            if (drawsOverlays) {
                UnitOverlay(*DebugCanvas::Current, Entities(), entity)
                    .Draw(m_sharedDataSystem->SharedData().WeaponData);
            }
        }
    }
}

void UiStateSystem::UpdateFrames() {
    // The frames that go, and those hidden since the last walk, leave the list as it passes them.
    size_t kept = 0;
    size_t next = 0;
    try {
        for (; next < m_listedFrames.size(); ++next) {
            const ListedFrame listed = m_listedFrames[next];
            if (listed.Frame == nullptr) {
                continue;
            }
            if (listed.HealthBar >= 0) {
                const HealthBarEntry& bar = m_healthBars[static_cast<size_t>(listed.HealthBar)];
                if (bar.Frame == listed.Frame && bar.RefreshedBy == m_unitPasses) {
                    m_listedFrames[kept++] = listed;
                    continue;
                }
            }
            if (!listed.Frame->UpdateFrame(*this)) {
                listed.Frame->RemoveFrame(*this);
                m_uiFrames.erase(listed.InstanceId);
                continue;
            }
            // A bar brought up to date from the entity store may have changed in anything.
            if (HealthBarOf(listed) != nullptr) {
                HealthBarEntry& bar = m_healthBars[static_cast<size_t>(listed.HealthBar)];
                bar.HealthChangedBy = m_unitPasses;
            }
            m_listedFrames[kept++] = listed;
        }
    } catch (...) {
        // The frames not yet walked stay listed.
        m_listedFrames.erase(m_listedFrames.begin() + static_cast<ptrdiff_t>(kept),
                             m_listedFrames.begin() + static_cast<ptrdiff_t>(next));
        throw;
    }
    m_listedFrames.resize(kept);
}

UiFrame* UiStateSystem::Find(const UiFrameKey& key) const {
    if (HoldsHealthBar(key)) {
        return m_healthBars[static_cast<size_t>(key.Entity.Index)].Frame;
    }
    const auto found = m_registry.find(key);
    return found != m_registry.end() ? found->second : nullptr;
}

void UiStateSystem::Hide(const UiFrameKey& key) {
    if (UiFrame* frame = Find(key)) {
        const int instanceId = frame->InstanceId;
        frame->RemoveFrame(*this);
        m_uiFrames.erase(instanceId);
        const auto listed =
            std::ranges::lower_bound(m_listedFrames, instanceId, {}, &ListedFrame::InstanceId);
        listed->Frame = nullptr;
    }
}

void UiStateSystem::Register(const UiFrameKey& key, UiFrame& frame) {
    const bool isHealthBar = key.Type == UiFrameType::UnitStatusFrame &&
                             key.Mode == UnitStatusMode::Unit &&
                             key.Id == UnitStatusFrame::HealthBarTypeId;
    if (isHealthBar && Entities().Exists(key.Entity)) {
        const auto index = static_cast<size_t>(key.Entity.Index);
        if (index >= m_healthBars.size()) {
            m_healthBars.resize(index + 1);
        }
        HealthBarEntry& entry = m_healthBars[index];
        if (entry.Frame == nullptr || entry.Unit == key.Entity) {
            entry = {.Unit = key.Entity, .Frame = &frame};
            return;
        }
    }
    m_registry[key] = &frame;
}

void UiStateSystem::Unregister(const UiFrameKey& key) {
    if (HoldsHealthBar(key)) {
        m_healthBars[static_cast<size_t>(key.Entity.Index)] = {};
        return;
    }
    m_registry.erase(key);
}

bool UiStateSystem::HoldsHealthBar(const UiFrameKey& key) const {
    const auto index = static_cast<size_t>(static_cast<uint32_t>(key.Entity.Index));
    if (index >= m_healthBars.size()) {
        return false;
    }
    const HealthBarEntry& entry = m_healthBars[index];
    return entry.Frame != nullptr && entry.Unit == key.Entity &&
           key.Type == UiFrameType::UnitStatusFrame && key.Mode == UnitStatusMode::Unit &&
           key.Id == UnitStatusFrame::HealthBarTypeId;
}

}  // namespace QELM::Engine
