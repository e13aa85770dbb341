#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace Platform {

class StaticBatch;

/// Holds a mesh and draws it where its object is, all sub-meshes with the one material.
class MeshRenderer : public Renderer {
public:
    static void Describe(FieldTable<MeshRenderer>& table);

    /// Without a mesh it draws nothing.
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    Bounds WorldBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;
    void OnMaterialChanged() override { LeaveBatch(); }

private:
    friend class StaticBatch;

    void LeaveBatch();

    std::shared_ptr<Mesh> m_mesh;

    /// Draws in its place.
    Handle<StaticBatch> m_batch;
};

}  // namespace Platform
