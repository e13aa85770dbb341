#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"

namespace QELM::Engine {

/// Swings the "_Emission" of its object's mesh between white and black, every two seconds. Other
/// meshes of the same material are not affected.
class EmissiveOscillator : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<EmissiveOscillator>& table);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::shared_ptr<Platform::Material> m_material;
};

}  // namespace QELM::Engine
