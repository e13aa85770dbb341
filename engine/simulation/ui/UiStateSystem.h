#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/ui/UiFrame.h"
#include "engine/simulation/ui/UiMessages.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

class AbilitiesFrame;
class InputSystem;
class LocalInputSystem;
class PlayerFrame;
class PreSelectionSystem;
class SelectTargetSystem;
class SelectedSystem;
class SharedDataSystem;
class SpawnSystem;
class TagSystem;
class TowerBuildLimitSystem;
class UnitStatusFrame;
class UserFeedbackFrame;
class WaveStatusFrame;

/// Whether a unit's own health bar shows other health, told without reading the frame: the pass
/// over the units that last changed its current or most health. A pass that leaves both as they
/// were tells the same news again.
struct HealthBarNews {
    int InstanceId = 0;
    uint32_t HealthChangedBy = 0;
};

/// The simulation's outbox to the HUD: frames, messages and a line of feedback. It is the last of
/// the simulation's systems, and sleeps while there is no unit.
class UiStateSystem final : public ComponentSystemWithInitializer {
public:
    using Label = LocalPlayerGroup;
    using UiCommand = Engine::UiCommand;
    using UiCommandType = Engine::UiCommandType;
    using UnitStatusMode = Engine::UnitStatusMode;
    using UiFrame = Engine::UiFrame;
    using UiFrameType = Engine::UiFrameType;
    using AbilitiesFrame = Engine::AbilitiesFrame;
    using PlayerFrame = Engine::PlayerFrame;
    using UnitStatusFrame = Engine::UnitStatusFrame;
    using UserFeedbackFrame = Engine::UserFeedbackFrame;
    using WaveStatusFrame = Engine::WaveStatusFrame;
    using UnitDeathMessage = Engine::UnitDeathMessage;
    using AddGoldEffectMessage = Engine::AddGoldEffectMessage;
    using CallWaveMessage = Engine::CallWaveMessage;
    using WaveStartMessage = Engine::WaveStartMessage;

    UiStateSystem();

    /// What may wait for the next update: a script can queue commands in a loop, each with texts.
    static constexpr size_t MaxQueuedCommands = 10'000;

    /// Carried out at the start of the next update. Returns false, and queues nothing, when
    /// MaxQueuedCommands wait already.
    bool EnqueueUiCommand(UiCommand command) {
        if (m_uiCommands.size() >= MaxQueuedCommands) {
            return false;
        }
        m_uiCommands.push_back(std::move(command));
        return true;
    }

    /// By instance id, so oldest first.
    const std::map<int, std::shared_ptr<UiFrame>>& UiFrames() const { return m_uiFrames; }

    /// Calls `visit` with each frame of UiFrames(), in the same order, without walking the tree.
    /// Frames that `visit` shows are visited too, and those that it hides are not.
    template <typename Visit>
    void ForEachFrame(const Visit& visit) const {
        for (size_t next = 0; next < m_listedFrames.size(); ++next) {
            if (const size_t ahead = next + FramesAhead; ahead < m_listedFrames.size()) {
                Platform::Prefetch<FrameLines>(m_listedFrames[ahead].Frame);
            }
            if (const UiFrame* frame = m_listedFrames[next].Frame) {
                visit(*frame);
            }
        }
    }

    /// The same walk, but a unit's own health bar goes to `visitBar`, with its news, and is not
    /// asked for ahead: what has no news may leave the frame unread.
    template <typename Visit, typename VisitBar>
    void ForEachFrame(const Visit& visit, const VisitBar& visitBar) const {
        for (size_t next = 0; next < m_listedFrames.size(); ++next) {
            if (const size_t ahead = next + FramesAhead; ahead < m_listedFrames.size()) {
                const ListedFrame& listed = m_listedFrames[ahead];
                if (listed.HealthBar < 0) {
                    Platform::Prefetch<FrameLines>(listed.Frame);
                } else {
                    Platform::Prefetch(&m_healthBars[static_cast<size_t>(listed.HealthBar)]);
                }
            }
            const ListedFrame& listed = m_listedFrames[next];
            if (listed.Frame == nullptr) {
                continue;
            }
            const HealthBarEntry* bar = HealthBarOf(listed);
            if (bar == nullptr) {
                visit(*listed.Frame);
                continue;
            }
            visitBar(*listed.Frame, HealthBarNews{.InstanceId = listed.InstanceId,
                                                  .HealthChangedBy = bar->HealthChangedBy});
        }
    }

    /// Null when no such frame is shown.
    UnitStatusFrame* GetUnitStatusFrame(UnitStatusMode mode, Entity entity, int typeId) const;

    template <typename Message>
    void AddUiMessage(const Message& message) {
        auto& messages = std::get<MessageList<Message>>(m_uiMessages);
        (messages ? *messages : messages.emplace()).push_back(message);
    }

    /// Null when there has never been a message of the type.
    template <typename Message>
    const std::vector<Message>* GetMessages() const {
        const auto& messages = std::get<MessageList<Message>>(m_uiMessages);
        return messages ? &*messages : nullptr;
    }

    /// For whoever reads the messages to call every frame; nothing else clears them.
    void ClearUiMessages();

    const std::string& UserFeedbackMessage() const { return m_userFeedbackMessage; }
    void SetUserFeedbackMessage(std::string message);

private:
    // The frames read the sibling systems, and enter themselves in the registry.
    friend UiFrame;
    friend AbilitiesFrame;
    friend PlayerFrame;
    friend UnitStatusFrame;
    friend UserFeedbackFrame;
    friend WaveStatusFrame;

    // Each frame is an allocation of its own. A walk over many asks for the one a few places on,
    // as far as what a health bar reads, while the ones before are handled.
    static constexpr size_t FramesAhead = 4;
    static constexpr size_t FrameLines = 3;
    // The walk over the units reads each bar's entry, which lies at random by the unit's index,
    // and its frame, which the row's bar of the last pass names. Its step is short, so it asks
    // further ahead than the walk over the frames.
    static constexpr size_t BarsAhead = 16;
    static constexpr size_t UnitFramesAhead = 8;

    template <typename Message>
    using MessageList = std::optional<std::vector<Message>>;

    struct KeyHash {
        size_t operator()(const UiFrameKey& key) const noexcept;
    };

    /// A unit's own health bar, which the registry leaves to a list by the unit's index: every
    /// update asks for the bar of every unit.
    struct HealthBarEntry {
        Engine::Entity Unit;
        UiFrame* Frame = nullptr;
        /// The pass over the units that last brought the bar up to date.
        uint32_t RefreshedBy = 0;
        /// Its news.
        uint32_t HealthChangedBy = 0;
    };

    /// A frame of m_uiFrames, in the same order; null once hidden.
    struct ListedFrame {
        int InstanceId = 0;
        /// The bar's place in m_healthBars, or -1.
        int HealthBar = -1;
        UiFrame* Frame = nullptr;
    };

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void Execute(const UiCommand& command);
    void VisitUnits();
    void UpdateFrames();

    /// The entry of a listed frame that m_healthBars holds, or null.
    const HealthBarEntry* HealthBarOf(const ListedFrame& listed) const {
        if (listed.HealthBar < 0) {
            return nullptr;
        }
        const HealthBarEntry& bar = m_healthBars[static_cast<size_t>(listed.HealthBar)];
        return bar.Frame == listed.Frame ? &bar : nullptr;
    }

    UiFrame* Find(const UiFrameKey& key) const;
    void Hide(const UiFrameKey& key);

    // The registry, for the frames to enter and leave.
    void Register(const UiFrameKey& key, UiFrame& frame);
    void Unregister(const UiFrameKey& key);
    /// Whether the key is of a health bar that m_healthBars holds, at the unit's index.
    bool HoldsHealthBar(const UiFrameKey& key) const;

    /// `arguments` follow the instance id in the frame's constructor.
    template <typename Frame, typename... Arguments>
    void Show(const UiFrameKey& key, const Arguments&... arguments);

    std::deque<UiCommand> m_uiCommands;
    std::map<int, std::shared_ptr<UiFrame>> m_uiFrames;
    /// What m_uiFrames holds, walked by each update without following the tree.
    std::vector<ListedFrame> m_listedFrames;
    std::unordered_map<UiFrameKey, UiFrame*, KeyHash> m_registry;
    /// By the unit's index; a unit whose place is taken, by a bar that has yet to go, is
    /// registered.
    std::vector<HealthBarEntry> m_healthBars;
    /// In the order of the walk over the units: the bar found at each row by the last pass, or
    /// null. Only asked for ahead, never read through.
    std::vector<const UnitStatusFrame*> m_walkedBars;
    uint32_t m_unitPasses = 0;
    int m_lastInstanceId = 0;

    std::tuple<MessageList<UnitDeathMessage>, MessageList<AddGoldEffectMessage>,
               MessageList<CallWaveMessage>, MessageList<WaveStartMessage>>
        m_uiMessages;
    std::string m_userFeedbackMessage;
    bool m_userFeedbackIsSet = false;

    EntityQuery m_units;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    SpawnSystem* m_spawnSystem = nullptr;
    TagSystem* m_tagSystem = nullptr;
    SelectTargetSystem* m_selectTargetSystem = nullptr;
    SelectedSystem* m_selectedSystem = nullptr;
    PreSelectionSystem* m_preSelectionSystem = nullptr;
    LocalInputSystem* m_localInputSystem = nullptr;
    TowerBuildLimitSystem* m_towerBuildLimitSystem = nullptr;
};

}  // namespace QELM::Engine
