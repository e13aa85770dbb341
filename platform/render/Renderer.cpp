#include "platform/render/Renderer.h"

#include "platform/core/Time.h"

namespace Platform {
namespace {

constexpr int OrdersPerLayer = 1 << 16;

std::list<Renderer*>& EnabledRenderers() {
    static std::list<Renderer*> renderers;
    return renderers;
}

}  // namespace

void Renderer::Describe(FieldTable<Renderer>& table) {
    table.Property("Material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
        .Field("SortingLayer", &Renderer::SortingLayer)
        .Field("SortingOrder", &Renderer::SortingOrder)
        .Property("IsVisible", &Renderer::IsVisible)
        .Property("Bounds", &Renderer::WorldBounds)
        .Method("OwnMaterial", &Renderer::OwnMaterial);
}

void Renderer::AdvanceAll() {
    for (Renderer* renderer : EnabledRenderers()) {
        renderer->Advance(Time::DeltaTime());
    }
}

void Renderer::SubmitAll(DrawList& list) {
    for (Renderer* renderer : EnabledRenderers()) {
        renderer->Submit(list);
    }
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
    OnMaterialChanged();
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (!m_ownsMaterial) {
        SetSharedMaterial(MaterialOrPlaceholder().Copy());
        m_ownsMaterial = true;
    }
    return m_material;
}

bool Renderer::IsVisible() const {
    return m_lastSeenFrame && *m_lastSeenFrame >= Time::FrameCount() - 1;
}

void Renderer::OnEnable() {
    m_placeAmongEnabled = EnabledRenderers().insert(EnabledRenderers().end(), this);
}

void Renderer::OnDisable() {
    EnabledRenderers().erase(m_placeAmongEnabled);
}

const Material& Renderer::MaterialOrPlaceholder() const {
    return m_material ? *m_material : *Material::Placeholder();
}

bool Renderer::IsSeen(const DrawList& list, const Bounds& bounds) {
    const bool seen = list.Sees(Owner().Layer()) && list.Sees(bounds);
    if (seen) {
        m_lastSeenFrame = Time::FrameCount();
    }
    return seen;
}

void Renderer::Add(DrawList& list, const Mesh& mesh, std::span<const Matrix4> matrices,
                   const Vector3& center, const PropertyBlock* block) const {
    const int64_t order = int64_t{SortingLayer} * OrdersPerLayer + SortingOrder;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        list.Add({&mesh, subMesh, &MaterialOrPlaceholder(), block, matrices}, center, order);
    }
}

}  // namespace Platform
