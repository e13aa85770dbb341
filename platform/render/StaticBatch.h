#pragma once

#include <memory>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace Platform {

/// Draws the opaque meshes of an object tree with one call for each material and layer. Members
/// move with the root alone. One that is switched off or destroyed drops out of the picture, and
/// one that gets another mesh or material goes back to drawing itself.
class StaticBatch : public Renderer {
public:
    /// Takes in the mesh renderers that are on `root` or below it now.
    static void Combine(SceneObject& root);

    /// The meshes are put together again before the next draw.
    void Invalidate() { m_isStale = true; }

    Bounds WorldBounds() const override;

protected:
    void Submit(DrawList& list) override;

private:
    struct Group {
        std::shared_ptr<Material> Look;
        int Layer;
        std::unique_ptr<Mesh> Geometry;
    };

    static bool CanJoin(const MeshRenderer& renderer);
    void DropLeavers();
    void Rebuild();
    MeshData& DataFor(const MeshRenderer& member);

    std::vector<Handle<MeshRenderer>> m_members;
    std::vector<Group> m_groups;
    bool m_isStale = true;
};

}  // namespace Platform
