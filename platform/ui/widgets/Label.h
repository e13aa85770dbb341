#pragma once

#include "platform/ui/text/TextBlock.h"
#include "platform/ui/widgets/Graphic.h"

namespace Platform::Ui {

/// A text, in UTF-8. What does not fit runs over the rectangle's edges.
class Label : public Graphic, public TextStyle, public Measurable {
public:
    static void Describe(FieldTable<Label>& table);

    Label() { SetStopsPointer(false); }

    const std::string& Text() const { return m_block.Text(); }
    void SetText(std::string_view text) { m_block.SetText(text); }

    Vector2 Measure(float availableWidth) override {
        return m_block.Measure(*this, availableWidth);
    }
    void Draw(ShapeList& list) override;

private:
    TextBlock m_block;
};

/// A label in display type, which reads over any background: for titles and prompts.
class Heading : public Label {
public:
    Heading();
};

}  // namespace Platform::Ui
