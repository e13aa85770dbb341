/*
 * Borrows a bubble from the pool, fills it on the first frame and afterwards only moves it with
 * its unit, so later changes of text or title are not picked up. Removal plays the hiding
 * animation and hands the bubble back to the pool.
 */
#include "engine/bridge/hud/units/SpeechBubble.h"

#include "engine/bridge/hud/UiManager.h"
#include "platform/services/Localization.h"
#include "platform/ui/RectTransform.h"

namespace QELM::Engine {

SpeechBubble::SpeechBubble(UiManager& manager, GameObjectPool& pool)
    : UnitStatusFrameUi(manager), m_pool(pool), m_bubble(pool.Allocate()) {
    ChildOf(*m_bubble, "Container/MaxWidth").SetActive(true);
    if (const Transform* unlimited = m_bubble->GetTransform().Find("Container/Message")) {
        SetShown(*unlimited, false);
    }
}

void SpeechBubble::Show(const UnitStatusFrame& frame) {
    if (Changes(m_show, true)) {
        Open(frame);
    }
    PlaceAbove(*m_bubble, frame, Manager.Layout.SpeechBubbleHeight);
}

void SpeechBubble::Open(const UnitStatusFrame& frame) {
    const auto attributes = frame.SpeechBubbleAttributes.value_or(SpeechBubbleAttributes{});
    auto& maxWidth = PartOf<Ui::RectTransform>(*m_bubble, "Container/MaxWidth");
    maxWidth.SetSize({frame.SpeechBubbleWidth(), 0});
    PartOf<Ui::Label>(maxWidth.Owner(), "Message/Text").SetText(attributes.Text.value_or(""));

    const std::string title = attributes.Title.value_or("");
    const std::string translation = Platform::Localization::Translate(title);
    // The title is used as a translation key, and is shown as it stands when there is no
    // translation for it. An empty title switches its object off.
    SceneObject& titleObject = ChildOf(maxWidth.Owner(), "Message/Title");
    FirstPartOf<Ui::Label>(titleObject).SetText(translation.empty() ? title : translation);
    titleObject.SetActive(!title.empty());

    m_bubble->SetActive(true);
    Manager.Animations().ShowSpeechBubble(m_bubble->GetTransform());
}

void SpeechBubble::Remove() {
    if (Changes(m_show, false)) {
        // The widget is destroyed right after this call, while the animation still runs. The
        // callback therefore holds the pool and its own copy of the handle, not this.
        Manager.Animations().HideSpeechBubble(
            m_bubble->GetTransform(),
            [&pool = m_pool, bubble = m_bubble] { pool.Deallocate(*bubble); });
    }
}

}  // namespace QELM::Engine
