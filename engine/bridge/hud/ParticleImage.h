#pragma once

#include <memory>

#include "platform/ui/Sprite.h"
#include "platform/ui/widgets/Graphic.h"

namespace QELM::Engine {

/// Draws the particles of the system on its object as sprites among the widgets, where no camera
/// looks. The system's lengths are canvas units, and its particles must be in its own space.
class ParticleImage : public Platform::Ui::Graphic {
public:
    static void Describe(Platform::FieldTable<ParticleImage>& table);

    ParticleImage() { SetStopsPointer(false); }

    void Draw(Platform::Ui::ShapeList& list) override;

    std::shared_ptr<Platform::Ui::Sprite> Sprite = Platform::Ui::Sprite::Solid();
};

}  // namespace QELM::Engine
