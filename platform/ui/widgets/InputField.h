#pragma once

#include "platform/core/Event.h"
#include "platform/ui/text/TextBlock.h"
#include "platform/ui/widgets/Selectable.h"

namespace Platform::Ui {

/// One line of text to edit. A click puts the caret there; Enter, Escape or a press elsewhere ends
/// the editing. It draws the text alone: an Image on the same object makes the box.
class InputField : public Selectable, public TextStyle, public FocusListener {
public:
    static void Describe(FieldTable<InputField>& table);

    InputField();

    const std::string& Text() const { return m_text.Text(); }

    /// A change raises OnValueChanged.
    void SetText(std::string_view text);

    bool IsEditing() const;

    void Draw(ShapeList& list) override;
    void OnKeystroke(const Keystroke& keystroke) override;
    void OnFocusLost() override;

    Color TextColor = Color::White;

    /// Shown faintly while the text is empty.
    std::string Placeholder;

    /// The most characters that can be typed; 0 for no limit.
    int CharacterLimit = 0;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

protected:
    void OnActivated(const Pointer& pointer) override;

private:
    void Type(std::string_view characters);
    void Press(Key key);
    void Replace(size_t first, size_t last, std::string_view characters);
    void MoveCaret(size_t offset);
    const std::vector<TextLayout::Character>& Characters();

    /// The rectangle that the text is set in, shifted so that the caret is in view.
    Rect ScrolledArea();
    float TextStart(const Rect& area);
    float CaretFromTextStart();

    TextBlock m_text;
    TextBlock m_placeholder;
    /// A byte offset.
    size_t m_caret = 0;
    double m_caretMovedAt = 0;
    float m_scroll = 0;
};

}  // namespace Platform::Ui
