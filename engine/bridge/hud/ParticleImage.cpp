/*
 * Draws one tinted square sprite per live particle, reading the particle system afresh at each
 * call. Without a system or a sprite it draws nothing.
 */
#include "engine/bridge/hud/ParticleImage.h"

#include "engine/common/Types.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/draw/SpriteShapes.h"

namespace QELM::Engine {

void ParticleImage::Describe(Platform::FieldTable<ParticleImage>& table) {
    table.Base<Graphic>().Field("Sprite", &ParticleImage::Sprite);
}

void ParticleImage::Draw(Platform::Ui::ShapeList& list) {
    const auto* system = GetComponent<Platform::ParticleSystem>();
    if (!system || !Sprite) {
        return;
    }
    for (const Platform::Particle& particle : system->Particles()) {
        const Vector2 center(particle.Position);
        // The starting size is used for the whole life; particles fade but do not shrink.
        const float reach = particle.StartSize / 2;
        const auto area = Platform::Rect::FromCorners(center - reach, center + reach);
        Color tint = Tint() * particle.StartColor;
        // Opacity falls evenly with age: at age 1 of a lifetime of 4, three quarters of it is
        // left.
        tint.a *= 1 - particle.Age / particle.Lifetime;
        Platform::Ui::AddSprite(list, *Sprite, area, area, tint);
    }
}

}  // namespace QELM::Engine
