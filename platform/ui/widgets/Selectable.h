#pragma once

#include "platform/ui/Widget.h"
#include "platform/ui/events/Listeners.h"

namespace Platform::Ui {

/// A control. It can be pressed in its own rectangle and on whatever stops the pointer below it,
/// and shows its state by shading all of that.
class Selectable : public Widget, public PointerListener {
public:
    static void Describe(FieldTable<Selectable>& table);

    /// One that is not interactable still stops the pointer.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    void Affect(DrawState& state) const override;
    bool StopsPointer() const override { return true; }

    void OnHover(bool isOver) override { m_hovered = isOver; }
    void OnPointerDown(const Pointer&) override { m_pressed = true; }
    void OnPointerUp(const Pointer&) override { m_pressed = false; }
    void OnPointerClick(const Pointer& pointer) final;

    Color HoverShade{1.12f, 1.12f, 1.12f};
    Color PressedShade{0.8f, 0.8f, 0.8f};
    Color DisabledShade{0.55f, 0.55f, 0.55f};

protected:
    /// A click while it is interactable.
    virtual void OnActivated(const Pointer& pointer) = 0;

    void OnDisable() override { m_hovered = m_pressed = false; }

private:
    bool m_interactable = true;
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace Platform::Ui
