#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

/// The root of a tree of widgets. It covers the screen, scaled so that it is at least as big as its
/// reference size in both directions. A canvas below another is just a part of that one.
///
/// List it before the components on its object that read rectangles when they wake.
class Canvas : public Component {
public:
    static void Describe(FieldTable<Canvas>& table);

    /// The active root canvases, back to front.
    static std::vector<Canvas*> All();

    /// Brings every rectangle of the tree up to date. The frame loop does so before drawing.
    void LayOut();

    Vector2 ReferenceSize{1280, 720};

    /// A higher one is in front; among equals, the one enabled later.
    int SortOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    bool IsRoot() const;
    void FitScreen();

    bool m_coversScreen = false;
};

}  // namespace Platform::Ui
