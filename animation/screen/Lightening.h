#pragma once

#include "platform/scene/SceneObject.h"

namespace QELM::Engine {

/// Lightning: now and then the ambient light flashes twice. It also shows the frame time.
class Lightening : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<Lightening>& table);

    /// Seconds from one strike to the next.
    float FlashInbetween = 15;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Platform::Task Flash();
    void ShowFrameTime() const;

    /// The light between flashes: what it was when the component started.
    Platform::Color m_ambient;
    float m_timer = 0;
    float m_smoothedFrameTime = 0;
    Platform::TaskHandle m_flash;
};

}  // namespace QELM::Engine
