#pragma once

#include <optional>
#include <utility>

#include "engine/bridge/hud/GameObjectPool.h"
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

enum class HealthBarType { CreepHealthBar, TroopHealthBar, ShipHealthBar };

/// A pooled bar over a unit, with the child "fill" and, for the number, perhaps "text".
class UnitHealthBarUi final : public UnitStatusFrameUi {
public:
    UnitHealthBarUi(UiManager& manager, GameObjectPool& pool, bool hideIfFull);

    void Remove() override;

    /// Whether only other health can change what the next Show does: the bar is hidden, and a
    /// hidden bar neither follows its unit nor shows again until its health changes.
    bool WaitsForHealth() const { return m_waitsForHealth; }

    /// Asks for the bar's object, transform and rectangle, which the next Show reaches through
    /// handles, and for the handles' slots: for a walk over many bars to call a few ahead. Inlined
    /// by force: a function that only asks for memory looks to the compiler as if it did nothing,
    /// and its calls are dropped.
    [[gnu::always_inline]] void AskAhead() const {
        m_gameObject.AskAhead();
        m_fill.AskAhead();
        m_objectAhead->AskAhead();
        m_transformAhead->AskAhead();
        Platform::Prefetch<2>(m_rectAhead);
    }

private:
    void Show(const UnitStatusFrame& frame) override;

    GameObjectPool& m_gameObjectPool;
    Handle<SceneObject> m_gameObject;
    Handle<Ui::Image> m_fill;
    Handle<Ui::Label> m_text;
    bool m_hideIfFull;
    int m_lastTextValue = 0;
    /// The current and the most health that the fill was last set from, and its fraction.
    std::optional<std::pair<FP, FP>> m_shownHealth;
    FP m_fraction;
    bool m_waitsForHealth = false;
    /// Where the bar's parts lay when it was made; only ever asked for, never read.
    const SceneObject* m_objectAhead = nullptr;
    const Transform* m_transformAhead = nullptr;
    const void* m_rectAhead = nullptr;
};

}  // namespace QELM::Engine
