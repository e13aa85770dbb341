/*
 * Draws the chosen option in its own rectangle and, when opened, builds a separate popup canvas
 * with a button that closes it and a scrolling list of one button per option. Picking an option
 * closes the popup, then sets the selection. The popup handle is what tells open from closed, and
 * new options, a pick and disabling all go through Close to clear it.
 */
#include "platform/ui/widgets/Dropdown.h"

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/draw/ShapeList.h"
#include "platform/ui/layout/Stack.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/ScrollView.h"

namespace Platform::Ui {

namespace {

constexpr float ArrowReach = 7;
constexpr float RimWidth = 2;

/// Below the box if it fits there, else above it, and on the screen in any case.
float ListTop(const Rect& box, float height) {
    // y grows upwards and the result is the list's top edge. With a box from 100 to 140 and a list
    // 240 high, 100 is too little room below, so the top goes to 380, provided the screen is that
    // high.
    return box.y >= height ? box.y : Clamp<float>(box.Max().y + height, height, Screen::Height());
}

}  // namespace

void Dropdown::Describe(FieldTable<Dropdown>& table) {
    table.Base<Selectable>()
        .Property("Options", &Dropdown::Options, &Dropdown::SetOptions)
        .Property("Selected", &Dropdown::Selected, &Dropdown::SetSelected)
        .Field("TextColor", &Dropdown::TextColor)
        .Field("ListColor", &Dropdown::ListColor)
        .Field("ChosenColor", &Dropdown::ChosenColor)
        .Field("VisibleOptions", &Dropdown::VisibleOptions)
        .Field("OnValueChanged", &Dropdown::OnValueChanged);
    TextStyle::AddFields(table);
}

Dropdown::Dropdown() {
    Align = Alignment::Left;
    // The wide right side keeps the caption clear of the arrow, which Draw centres in it.
    Padding = {12, 0, 36, 0};
    Wrap = false;
    ShrinkTo = 12;
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    m_options = std::move(options);
    // Selected() clamps to the new options, so an index of 5 becomes 2 when three remain.
    m_selected = Selected();
}

int Dropdown::Selected() const {
    // With no options the inner minimum is at most -1, and the outer maximum brings it back to 0.
    return std::max(0, std::min<int>(m_selected, std::ssize(m_options) - 1));
}

void Dropdown::SetSelected(int index) {
    // Compares clamped indices: with three options, going from 2 to 7 raises nothing, though 7 is
    // what gets stored.
    const int before = Selected();
    m_selected = index;
    if (IsAwake() && Selected() != before) {
        OnValueChanged(Selected());
    }
}

void Dropdown::Open() {
    if (IsOpen() || m_options.empty()) {
        return;
    }
    // A canvas of its own gets the list out from under later siblings and out of any clipping.
    m_popup = SceneObject::Create("DropdownList");
    Canvas& canvas = m_popup->AddComponent<Canvas>();
    canvas.SortOrder = INT_MAX;
    // AddList copies sizes in this widget's units, so the popup's units must match its scale: at
    // scale 2, a 1920 by 1080 screen gives 960 by 540.
    canvas.ReferenceSize = Screen::Size() / Placement::Of(GetTransform().LocalToWorld()).Scale();
    // AddList reads a screen rectangle under this canvas, so this comes before it.
    canvas.LayOut();
    // Made before the list and therefore behind it, so it gets the clicks that miss the list.
    SceneObject::Create("Outside", &m_popup->GetTransform())
        .AddComponent<Button>()
        .OnClick.Add(*this, [this] { Close(); });
    AddList(m_popup->GetTransform());
}

void Dropdown::Close() {
    // The handle is cleared first, so whatever runs during deactivation sees the list as closed,
    // and a second Close does nothing.
    if (SceneObject* popup = std::exchange(m_popup, nullptr)) {
        popup->SetActive(false);
        Destroy(popup);
    }
}

void Dropdown::Draw(ShapeList& list) {
    const Rect rect = GetRect().LocalRect();
    // Selected() is 0 even with no options, so emptiness is tested before indexing.
    m_caption.SetText(m_options.empty() ? std::string_view() : m_options[Selected()]);
    m_caption.Draw(list, *this, rect, TextColor);

    const Vector2 middle = list.Snap({rect.Max().x - Padding.Right / 2, rect.Center().y});
    const ShapeList::Corner arrow[] = {{middle + Vector2(-ArrowReach, ArrowReach / 2)},
                                       {middle + Vector2(ArrowReach, ArrowReach / 2)},
                                       {middle + Vector2(0, -ArrowReach / 2)}};
    list.AddFan(arrow, {TextColor});
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

void Dropdown::AddList(Transform& popup) {
    const Vector2 optionSize = GetRect().Size();
    const int count = std::ssize(m_options);
    // Open has turned away an empty list, so the upper bound is at least 1.
    const int visible = Clamp(VisibleOptions, 1, count);
    const Rect box = GetRect().ScreenRect();

    auto& rim = SceneObject::Create("Rim", &popup).AddComponent<Image>();
    rim.SetTint(ChosenColor);
    rim.GetRect().SetPivot({0, 1});
    // Six options of height 40 need 240, plus 2 of rim above and below: 244.
    rim.GetRect().SetSize({optionSize.x, optionSize.y * visible + 2 * RimWidth});
    rim.GetTransform().SetPosition({box.x, ListTop(box, rim.GetRect().ScreenRect().height), 0});

    SceneObject& window = SceneObject::Create("List", &rim.GetTransform());
    auto& scroll = window.AddComponent<ScrollView>();
    scroll.GetRect().SetMargin(Edges::All(RimWidth));

    SceneObject& content = SceneObject::Create("Options", &window.GetTransform());
    content.AddComponent<Column>();
    auto& rect = *content.GetComponent<RectTransform>();
    rect.SetAnchor(FractionOf(Alignment::Top));
    rect.SetHeight(optionSize.y * count);
    for (int i = 0; i < count; ++i) {
        AddOption(content.GetTransform(), i, optionSize.y);
    }
    // Brings the chosen option near the middle: index 10 with six visible scrolls by seven
    // options. ScrollBy stops at the ends, so a negative distance for an early option does no
    // harm.
    scroll.ScrollBy({0, optionSize.y * (Selected() - visible / 2)});
}

void Dropdown::AddOption(Transform& list, int index, float height) {
    SceneObject& option = SceneObject::Create(m_options[index], &list);
    option.AddComponent<Image>().SetTint(index == Selected() ? ChosenColor : ListColor);

    auto& label = option.AddComponent<Label>();
    // Assigns only the style part, so the options are set like the caption while the label keeps
    // its other members.
    static_cast<TextStyle&>(label) = *this;
    label.SetTint(TextColor);
    label.SetText(m_options[index]);
    label.GetRect().SetHeight(height);

    auto& button = option.AddComponent<Button>();
    button.HoverShade = {1.5f, 1.5f, 1.5f};
    button.OnClick.Add(*this, [this, index] {
        Close();
        SetSelected(index);
    });
}

}  // namespace Platform::Ui
