#pragma once

#include "platform/ui/Widget.h"

namespace Platform::Ui {

/// A widget that shows something in a colour.
class Graphic : public Widget {
public:
    static void Describe(FieldTable<Graphic>& table);

    /// Multiplies a picture's colours, and is the colour of a text. White by default.
    const Color& Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }
    void SetAlpha(float alpha) { m_tint.a = alpha; }

    /// Pictures stop the pointer by default, even clear ones; texts do not.
    bool StopsPointer() const override { return m_stopsPointer; }
    void SetStopsPointer(bool stops) { m_stopsPointer = stops; }

private:
    Color m_tint = Color::White;
    bool m_stopsPointer = true;
};

}  // namespace Platform::Ui
