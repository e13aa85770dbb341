#pragma once

#include "engine/bridge/hud/HudParts.h"
#include "engine/simulation/ui/UnitStatusFrame.h"

namespace QELM::Engine {

class UiManager;

/// The type ids of unit status frames, which the script asks for by number.
enum UnitStatusType {
    UnitStatusTypeGeneral,
    UnitStatusTypeSelected,
    UnitStatusTypeShip,
    UnitStatusTypeHero,
    UnitStatusTypeClickHelper,
    UnitStatusTypeBoss,
    UnitStatusTypeSpeechBubble,
};

/// A widget that shows a unit for as long as the simulation keeps a status frame for it.
class UnitStatusFrameUi {
public:
    explicit UnitStatusFrameUi(UiManager& manager) : Manager(manager) {}
    virtual ~UnitStatusFrameUi() = default;
    UnitStatusFrameUi(const UnitStatusFrameUi&) = delete;
    UnitStatusFrameUi& operator=(const UnitStatusFrameUi&) = delete;

    /// Once in every pass that has the widget's frame.
    void Update(const UnitStatusFrame& frame);

    /// Once, when the frame has gone.
    virtual void Remove() {}

    /// No frame has reached it in the present pass.
    bool IsStale() const;

protected:
    virtual void Show(const UnitStatusFrame& frame) = 0;

    /// Puts an object over the unit's head, that many world units higher.
    void PlaceAbove(const SceneObject& object, const UnitStatusFrame& frame, float height) const;

    UiManager& Manager;

private:
    int m_updateCounter = 0;
};

}  // namespace QELM::Engine
