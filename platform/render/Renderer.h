#pragma once

#include <memory>

#include "platform/render/DrawList.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Base of the components that cameras draw while they are enabled.
class Renderer : public Component {
public:
    static void Describe(FieldTable<Renderer>& table);

    /// For the frame loop: lets every enabled renderer move on by the frame's time.
    static void AdvanceAll();

    /// For the cameras.
    static void SubmitAll(DrawList& list);

    /// Shared with whoever else uses it. Without one, the renderer draws magenta.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// A material that can be changed for this renderer alone: the first call makes it a copy.
    const std::shared_ptr<Material>& OwnMaterial();

    /// The box around what it draws.
    virtual Bounds WorldBounds() const = 0;

    /// Whether a camera drew it in this frame or the last.
    bool IsVisible() const;

    // Within a queue, lower layers and then lower orders are drawn first. Each from -32768 to
    // 32767.
    int16_t SortingLayer = 0;
    int16_t SortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void Advance(float /*seconds*/) {}

    /// Adds what the list's camera sees of it.
    virtual void Submit(DrawList& list) = 0;
    virtual void OnMaterialChanged() {}

    const Material& MaterialOrPlaceholder() const;

    /// Whether the list's camera sees the object's layer and these bounds.
    bool IsSeen(const DrawList& list, const Bounds& bounds);

    /// Adds every sub-mesh, with the renderer's material and order.
    void Add(DrawList& list, const Mesh& mesh, std::span<const Matrix4> matrices,
             const Vector3& center, const PropertyBlock* block = nullptr) const;

private:
    /// Calls `step` on each enabled renderer in the order in which they were enabled, also on those
    /// enabled along the way.
    template <typename Step>
    static void ForEachEnabled(Step step);
    /// Once they are the majority. Only before a walk: neither of the two walks runs in the other.
    static void CloseGaps();

    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    std::optional<int> m_lastSeenFrame;
    size_t m_placeAmongEnabled = 0;
};

}  // namespace Platform
