#pragma once

#include <memory>

#include "engine/simulation/ui/UiCommand.h"

namespace QELM::Engine {

class UiStateSystem;

enum class UiFrameType {
    Invalid,
    PlayerFrame,
    AbilitiesFrame,
    UnitStatusFrame,
    WaveStatusFrame,
    UserFeedbackFrame,
};

/// What a frame is of; no two frames have the same. Each kind leaves what it does not need zero.
struct UiFrameKey {
    UiFrameType Type = UiFrameType::Invalid;
    int Id = 0;
    Engine::Entity Entity;
    UnitStatusMode Mode = UnitStatusMode::Unit;

    bool operator==(const UiFrameKey&) const = default;
};

/// A copy of what one HUD element shows, refreshed at the end of each frame of the simulation. The
/// HUD only reads it. What a frame points to lives as long as the world.
class UiFrame : public std::enable_shared_from_this<UiFrame> {
public:
    virtual ~UiFrame() = default;

    /// Registers the frame's key with the system.
    virtual void InitFrame(UiStateSystem& system);

    /// False when what the frame shows is gone, and the frame should go too.
    virtual bool UpdateFrame(UiStateSystem& system) = 0;

    virtual void RemoveFrame(UiStateSystem& system);

    /// From 1, and never reused.
    const int InstanceId;
    const UiFrameType Type;
    /// Which of the HUD's templates shows it.
    const int TypeId;

protected:
    UiFrame(int instanceId, int typeId, const UiFrameKey& key)
        : InstanceId(instanceId), Type(key.Type), TypeId(typeId), m_key(key) {}

private:
    UiFrameKey m_key;

public:
    /// Last, so that it lies beside the first fields of a kind of frame.
    bool Visible = true;
};

}  // namespace QELM::Engine
