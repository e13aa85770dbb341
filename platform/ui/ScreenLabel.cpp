/*
 * Keeps the labels of one frame in a list: `Show` appends to it, `DrawAll` draws it in the order
 * of the calls, and `Clear` must follow the drawing, or the labels would show again.
 */
#include "platform/ui/ScreenLabel.h"

#include <vector>

#include "platform/render/Screen.h"
#include "platform/ui/draw/ShapeList.h"
#include "platform/ui/text/TextBlock.h"

namespace Platform::Ui::ScreenLabel {

namespace {

struct Entry {
    TextBlock Text;
    float FontSize;
    Color Tint;
    Vector2 Corner;
};

std::vector<Entry> entries;

}  // namespace

void Show(std::string_view text, float fontSize, const Color& color, Vector2 corner) {
    entries.push_back({{}, fontSize, color, corner});
    entries.back().Text.SetText(text);
}

void DrawAll(ShapeList& list) {
    list.State = {.Clip = Rect::FromCorners({}, Screen::Size())};
    for (Entry& entry : entries) {
        const TextStyle style{
            .FontSize = entry.FontSize, .Align = Alignment::TopLeft, .Shadow = {1, -1}};
        // Corners count down from the top of the screen, drawing counts up: on a screen 600 high,
        // a corner y of 10 becomes 590.
        entry.Text.Draw(list, style, {entry.Corner.x, Screen::Height() - entry.Corner.y, 0, 0},
                        entry.Tint);
    }
}

void Clear() {
    entries.clear();
}

}  // namespace Platform::Ui::ScreenLabel
