/*
 * Edits one line of text around a caret held as a byte offset. Keystrokes go to Press or Type,
 * whose edits, like those of SetText, pass through Replace: it moves the caret, stores the text
 * and raises the change. Having the EventSystem's focus is what counts as editing; a click takes
 * it, and Enter or Escape gives it up. Drawing and clicking both measure from the same scrolled
 * area, so the caret, the glyphs and the pointer agree.
 */
#include "platform/ui/widgets/InputField.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/draw/ShapeList.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/text/Utf8.h"

namespace Platform::Ui {

namespace {

constexpr float CaretWidth = 2;
constexpr double BlinkPeriod = 1;
constexpr float PlaceholderAlpha = 0.45f;

}  // namespace

void InputField::Describe(FieldTable<InputField>& table) {
    table.Base<Selectable>()
        .Property("Text", &InputField::Text, &InputField::SetText)
        .Field("TextColor", &InputField::TextColor)
        .Field("Placeholder", &InputField::Placeholder)
        .Field("CharacterLimit", &InputField::CharacterLimit)
        .Field("OnValueChanged", &InputField::OnValueChanged)
        .Field("OnEndEdit", &InputField::OnEndEdit);
    TextStyle::AddFields(table);
}

InputField::InputField() {
    Align = Alignment::Left;
    Padding = {12, 0, 12, 0};
    Wrap = false;
}

void InputField::SetText(std::string_view text) {
    if (text != Text()) {
        Replace(0, Text().size(), text);
    }
}

bool InputField::IsEditing() const {
    return EventSystem::Focus() == this;
}

void InputField::Draw(ShapeList& list) {
    const Rect area = ScrolledArea();
    // Wider than the text's box by a caret on either side, so that a caret at the very end of the
    // text is not clipped away.
    const Edges margin{Padding.Left - CaretWidth, 0, Padding.Right - CaretWidth, 0};
    list.State.ClipTo(margin.Inset(GetRect().LocalRect()));
    m_text.Draw(list, *this, area, TextColor);
    if (Text().empty()) {
        m_placeholder.SetText(Placeholder);
        m_placeholder.Draw(list, *this, area, TextColor.WithAlpha(TextColor.a * PlaceholderAlpha));
    }
    // Shown for the first half of each period counted from the last move, so it stays visible
    // while the user types.
    if (IsEditing() &&
        std::fmod(Time::UnscaledNow() - m_caretMovedAt, BlinkPeriod) < BlinkPeriod / 2) {
        const Vector2 corner = list.Snap({TextStart(area) + CaretFromTextStart(),
                                          Padding.Inset(area).Center().y - FontSize / 2});
        list.AddQuad({corner.x, corner.y, CaretWidth, FontSize}, TextColor);
    }
}

void InputField::OnKeystroke(const Keystroke& keystroke) {
    if (!Interactable()) {
        EventSystem::SetFocus(nullptr);
    } else if (const Key* key = std::get_if<Key>(&keystroke)) {
        Press(*key);
    } else {
        Type(std::get<std::string>(keystroke));
    }
}

void InputField::OnFocusLost() {
    // Hands out a copy, so a handler that sets the text does not change the string under the other
    // handlers.
    OnEndEdit(std::string(Text()));
}

void InputField::OnActivated(const Pointer& pointer) {
    const Placement place = Placement::Of(GetTransform().LocalToWorld());
    // Measured before the focus is taken: an unfocused field shows the start of its text, and
    // focusing first could scroll it from under the click.
    const float x =
        place.ToLocal(pointer.Position).value_or(Vector2()).x - TextStart(ScrolledArea());
    const auto& characters = Characters();
    // Finds the first character whose middle is right of the click. At size 20, one from 1.0 to
    // 1.6 ems has its middle at 26: a click at 25 puts the caret before it, one at 27 after it.
    const auto after = std::ranges::find_if(characters, [&](const auto& character) {
        return (character.Left + character.Right) / 2 * FontSize > x;
    });
    MoveCaret(after != characters.end() ? after->Offset : Text().size());
    EventSystem::SetFocus(this);
}

void InputField::Type(std::string_view characters) {
    std::string accepted;
    // Counts characters, not bytes: with a limit of 10 and 8 present, "abc" adds "ab". A text
    // already over the limit takes nothing more.
    int room = CharacterLimit > 0 ? CharacterLimit - int(Utf8::Length(Text())) : INT_MAX;
    for (size_t next = 0; next < characters.size() && room > 0;) {
        const size_t first = next;
        // Drops control characters such as tabs and line breaks, which keeps typed text on one
        // line.
        if (Utf8::Read(characters, next) >= ' ') {
            accepted += characters.substr(first, next - first);
            --room;
        }
    }
    Replace(m_caret, m_caret, accepted);
}

void InputField::Press(Key key) {
    // At either end the neighbour is the caret itself, so Backspace or Delete there becomes an
    // empty Replace, which raises nothing.
    const size_t before = Utf8::Previous(Text(), m_caret);
    const size_t after = Utf8::Next(Text(), m_caret);
    switch (key) {
        case Key::Backspace: return Replace(before, m_caret, {});
        case Key::Delete: return Replace(m_caret, after, {});
        case Key::LeftArrow: return MoveCaret(before);
        case Key::RightArrow: return MoveCaret(after);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(Text().size());
        case Key::Enter:
        case Key::Escape: return EventSystem::SetFocus(nullptr);
        default: return;
    }
}

void InputField::Replace(size_t first, size_t last, std::string_view characters) {
    if (first == last && characters.empty()) {
        return;
    }
    // Replacing bytes 1 to 3 of "abcd" with "X" gives "aXd" and caret 2. The caret and text are
    // both in place before the event, so a handler may set the text again without its caret being
    // overwritten.
    const std::string text = std::string(Text()).replace(first, last - first, characters);
    MoveCaret(first + characters.size());
    m_text.SetText(text);
    // The text in a file is no change, and what it is bound to may not be awake.
    if (IsAwake()) {
        OnValueChanged(text);
    }
}

void InputField::MoveCaret(size_t offset) {
    m_caret = offset;
    m_caretMovedAt = Time::UnscaledNow();
}

const std::vector<TextLayout::Character>& InputField::Characters() {
    // Requires the layout to have a line, even for an empty text.
    return m_text.Unwrapped(*this).Lines().front().Characters;
}

Rect InputField::ScrolledArea() {
    Rect area = GetRect().LocalRect();
    const Rect box = Padding.Inset(area);
    const float overhang = m_text.Unwrapped(*this).Size().x * FontSize - box.width;
    if (overhang <= 0) {
        m_scroll = 0;
        return area;
    }
    const float caret = IsEditing() ? CaretFromTextStart() : 0;
    // The inner clamp scrolls just far enough to show the caret, the outer one stops at the text's
    // ends. For a text of 300 in a box of 200 with the caret at 250, a scroll of 0 becomes 50.
    m_scroll = Clamp(Clamp(m_scroll, caret - box.width, caret), 0.0f, overhang);
    area.x -= m_scroll;
    // Makes the inset box as wide as the text, so alignment has no slack to shift it by.
    area.width += overhang;
    return area;
}

float InputField::TextStart(const Rect& area) {
    return m_text.Unwrapped(*this).LineOrigin(0, FontSize, Padding.Inset(area), Align).x;
}

float InputField::CaretFromTextStart() {
    float x = 0;
    for (const TextLayout::Character& character : Characters()) {
        // Ends on the right edge of the last character that starts before the caret; with none,
        // the result is 0.
        if (character.Offset < m_caret) {
            x = character.Right * FontSize;
        }
    }
    return x;
}

}  // namespace Platform::Ui
