/*
 * Keeps a list of enabled canvases and fits the root ones to the screen before laying out what is
 * below them. Whether a canvas is a root is worked out from its parents at each call, so moving it
 * in the hierarchy changes its role without any registration. A nested canvas skips the fitting
 * and only lays out its own subtree.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Platform::Ui {

namespace {

std::vector<Handle<Canvas>> enabledCanvases;

}  // namespace

void Canvas::Describe(FieldTable<Canvas>& table) {
    table.Requires<RectTransform>()
        .Field("ReferenceSize", &Canvas::ReferenceSize)
        .Field("SortOrder", &Canvas::SortOrder)
        .Method("LayOut", &Canvas::LayOut);
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : enabledCanvases) {
        if (canvas && canvas->IsRoot()) {
            roots.push_back(canvas);
        }
    }
    // The list is in the order of enabling, and a stable sort keeps that order among equals.
    std::ranges::stable_sort(roots, {}, &Canvas::SortOrder);
    return roots;
}

void Canvas::LayOut() {
    if (IsRoot()) {
        FitScreen();
    }
    LayOutChanges(GetTransform());
}

void Canvas::OnEnable() {
    enabledCanvases.push_back(this);
    LayOut();
}

void Canvas::OnDisable() {
    std::erase_if(enabledCanvases, [&](Canvas* canvas) { return !canvas || canvas == this; });
}

void Canvas::OnParentChanged() {
    // Only a canvas that had fitted itself to the screen is reset, and only once, so a size given
    // to a nested canvas later survives further moves.
    if (!IsRoot() && std::exchange(m_coversScreen, false)) {
        auto& rect = *GetComponent<RectTransform>();
        rect.SetWidth({});
        rect.SetHeight({});
        rect.SetOffset({});
        GetTransform().SetLocalScale(Vector3(1));
    }
}

bool Canvas::IsRoot() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

void Canvas::FitScreen() {
    // For a reference of 1280 by 720, a screen of 1600 by 720 gives ratios 1.25 and 1. The smaller
    // becomes the scale, and the rectangle is 1600 by 720 units, so neither side falls below the
    // reference.
    const Vector2 ratio = Screen::Size() / glm::max(ReferenceSize, 1.0f);
    const Vector3 scale(std::min(ratio.x, ratio.y));
    auto& rect = *GetComponent<RectTransform>();
    rect.SetSize(Screen::Size() / scale.x);

    // Setting the transform makes everything below it work out its matrix again.
    Transform& transform = GetTransform();
    const Vector3 position(Screen::Size() * rect.Pivot(), 0);
    if (transform.LocalScale() != scale || transform.Position() != position) {
        transform.SetLocalScale(scale);
        transform.SetPosition(position);
    }
    m_coversScreen = true;
}

}  // namespace Platform::Ui
