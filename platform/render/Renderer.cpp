/*
 * Keeps one list of the enabled renderers, which the frame loop walks to advance them and the
 * cameras walk to collect draws. Enabling appends to the list and disabling leaves a null, so
 * indices hold during a walk; the nulls are swept out only before one starts. What a renderer
 * submits goes out sub-mesh by sub-mesh with its material and a single sorting number.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Prefetch.h"
#include "platform/core/Time.h"

namespace Platform {
namespace {

// The number of values an int16_t order can take, so that no order reaches into the next layer:
// layer 1 with order -32768 gives 32768, just above layer 0 with order 32767.
constexpr int OrdersPerLayer = 1 << 16;

/// A walk reads each renderer a few places ahead, which lies elsewhere on the heap.
constexpr size_t LookAhead = 4;

/// In the order in which they were enabled. A renderer that is disabled leaves a gap, so that a
/// walk may go on while renderers come and go.
struct EnabledRenderers {
    std::vector<Renderer*> Renderers;
    size_t Gaps = 0;
};

EnabledRenderers& EnabledList() {
    static EnabledRenderers enabled;
    return enabled;
}

}  // namespace

template <typename Step>
void Renderer::ForEachEnabled(Step step) {
    // A reference to the vector itself, which stays good when a step enables a renderer and the
    // push moves the elements.
    const std::vector<Renderer*>& renderers = EnabledList().Renderers;
    // By index, and to the size as it is at each step: a step may enable or disable others.
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (i + LookAhead < renderers.size() && renderers[i + LookAhead]) {
            Prefetch(renderers[i + LookAhead]);
        }
        if (Renderer* renderer = renderers[i]) {
            step(*renderer);
        }
    }
}

// Of 10 places, 5 gaps are left alone and 6 are swept. Erasing shifts the rest, so each renderer
// must learn its new place, or OnDisable would clear another's.
void Renderer::CloseGaps() {
    EnabledRenderers& enabled = EnabledList();
    if (2 * enabled.Gaps > enabled.Renderers.size()) {
        std::erase(enabled.Renderers, nullptr);
        for (size_t i = 0; i < enabled.Renderers.size(); ++i) {
            enabled.Renderers[i]->m_placeAmongEnabled = i;
        }
        enabled.Gaps = 0;
    }
}

void Renderer::Describe(FieldTable<Renderer>& table) {
    table.Property("Material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
        .Field("SortingLayer", &Renderer::SortingLayer)
        .Field("SortingOrder", &Renderer::SortingOrder)
        .Property("IsVisible", &Renderer::IsVisible)
        .Property("Bounds", &Renderer::WorldBounds)
        .Method("OwnMaterial", &Renderer::OwnMaterial);
}

void Renderer::AdvanceAll() {
    CloseGaps();
    ForEachEnabled([](Renderer& renderer) { renderer.Advance(Time::DeltaTime()); });
}

void Renderer::SubmitAll(DrawList& list) {
    CloseGaps();
    ForEachEnabled([&](Renderer& renderer) { renderer.Submit(list); });
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
    OnMaterialChanged();
}

// Without a material it is the placeholder that gets copied. SetSharedMaterial clears the flag, so
// the flag is set after it; a later SetSharedMaterial drops the copy and the next call here makes
// a new one.
const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (!m_ownsMaterial) {
        SetSharedMaterial(MaterialOrPlaceholder().Copy());
        m_ownsMaterial = true;
    }
    return m_material;
}

// One last seen in frame 10 is visible in frames 10 and 11, but not in 12. The frame of grace
// serves callers that ask before this frame's cameras have drawn.
bool Renderer::IsVisible() const {
    return m_lastSeenFrame && *m_lastSeenFrame >= Time::FrameCount() - 1;
}

void Renderer::OnEnable() {
    m_placeAmongEnabled = EnabledList().Renderers.size();
    EnabledList().Renderers.push_back(this);
}

void Renderer::OnDisable() {
    EnabledList().Renderers[m_placeAmongEnabled] = nullptr;
    ++EnabledList().Gaps;
}

const Material& Renderer::MaterialOrPlaceholder() const {
    return m_material ? *m_material : *Material::Placeholder();
}

// Also records the sighting that IsVisible reports, so a Submit that skips this test leaves the
// renderer counted as unseen.
bool Renderer::IsSeen(const DrawList& list, const Bounds& bounds) {
    const bool seen = list.Sees(Owner().Layer()) && list.Sees(bounds);
    if (seen) {
        m_lastSeenFrame = Time::FrameCount();
    }
    return seen;
}

void Renderer::Add(DrawList& list, const Mesh& mesh, std::span<const Matrix4> matrices,
                   const Vector3& center, const PropertyBlock* block) const {
    // Widened before the multiplication: layer -32768 with a negative order falls below what 32
    // bits hold.
    const int64_t order = int64_t{SortingLayer} * OrdersPerLayer + SortingOrder;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        list.Add({&mesh, subMesh, &MaterialOrPlaceholder(), block, matrices}, center, order);
    }
}

}  // namespace Platform
