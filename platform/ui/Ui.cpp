/*
 * Connects the widgets to the engine: it registers their types and the sprite loader, and adds
 * event handling, layout, drawing and clean-up to the frame loop. Canvases and labels are drawn
 * through one shared shape list, which `DrawOverlay` clears, fills and submits. A reset of the
 * frame loop also drops the labels, atlases and shapes held here.
 */
#include "platform/ui/Ui.h"

#include "platform/assets/Assets.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenLabel.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/draw/ShapeList.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/Grid.h"
#include "platform/ui/layout/Stack.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Group.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/RawImage.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/Toggle.h"

namespace Platform::Ui {

namespace {

ShapeList overlay;

void LayOutCanvases() {
    for (Canvas* canvas : Canvas::All()) {
        canvas->LayOut();
    }
}

void DrawOverlay() {
    // Nothing depends on how widgets look, so without a display they need not be drawn at all.
    if (!RenderBackend::Current().DrawsAnything()) {
        return;
    }
    // Makes a visitor of a drawing method. It hands the list the visited widget's state first, or
    // the widget would draw with the state of the one before.
    const auto drawing = [](void (Widget::*draw)(ShapeList&)) {
        return [draw](Widget& widget, const DrawState& state) {
            overlay.State = state;
            (widget.*draw)(overlay);
        };
    };
    overlay.Clear();
    for (const Canvas* canvas : Canvas::All()) {
        WalkWidgets(canvas->GetTransform(), {.Clip = Rect::FromCorners({}, Screen::Size())},
                    drawing(&Widget::Draw), drawing(&Widget::DrawOverChildren));
    }
    // Comes after the canvases, so that labels lie over them.
    ScreenLabel::DrawAll(overlay);
    overlay.Submit();
}

std::shared_ptr<Sprite> ReadSprite(const AssetSource& source) {
    // A picture in an atlas folder must come from its atlas to get its borders and scale:
    // "Assets/Atlases/Menu/play.png" becomes the reference "Menu/play".
    if (source.Address.starts_with(SpriteAtlas::Folder)) {
        const std::string path = source.Address.substr(SpriteAtlas::Folder.size());
        return SpriteAtlas::LoadSprite(Files::Path(path).replace_extension().string());
    }
    return Sprite::FromPng(source.Name, source.Bytes);
}

void JoinFrameLoop() {
    FrameLoop::AddPermanent(Phase::UiEvents, EventSystem::Update);
    FrameLoop::AddPermanent(Phase::Layout, LayOutCanvases);
    Graphics::Overlay().Add(DrawOverlay);
    // Not left to `DrawOverlay`, which returns early when nothing is drawn and would let the
    // labels pile up.
    FrameLoop::AddPermanent(Phase::End, ScreenLabel::Clear);
    FrameLoop::OnReset([] {
        EventSystem::Reset();
        ScreenLabel::Clear();
        SpriteAtlas::ForgetAll();
        overlay = {};
    });
}

}  // namespace

void RegisterUiTypes() {
    RegisterRenderTypes();
    RegisterTypes<Button, Canvas, Column, Dropdown, Grid, Group, Heading, Image, InputField, Label,
                  RawImage, RectTransform, Row, ScrollView, Toggle>();
    Assets::RegisterLoader<Sprite>(ReadSprite);
    // A local static is initialised once, so later calls do not join again, which would lay out
    // and draw everything twice a frame.
    [[maybe_unused]] static const bool joined = (JoinFrameLoop(), true);
}

}  // namespace Platform::Ui
