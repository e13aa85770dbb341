/*
 * Sets the emission colour anew each frame from a sine of the time, on the material fetched at the
 * start.
 */
#include "animation/screen/EmissiveOscillator.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace QELM::Engine {

void EmissiveOscillator::Describe(Platform::FieldTable<EmissiveOscillator>& table) {
    table.Requires<Platform::MeshRenderer>();
}

void EmissiveOscillator::OnStart() {
    m_material = GetComponent<Platform::MeshRenderer>()->OwnMaterial();
}

void EmissiveOscillator::OnUpdate() {
    using Platform::Color;
    // The sine is moved from -1..1 to 0..1: 0.5 s gives black, 1.5 s white.
    const auto swing = static_cast<float>(std::sin(Platform::Time::Now() * Platform::Pi));
    m_material->SetColor("_Emission", Lerp(Color::White, Color::Black, swing * 0.5f + 0.5f));
}

}  // namespace QELM::Engine
