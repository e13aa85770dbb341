#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/geometry/Shapes.h"
#include "platform/render/DeviceResource.h"
#include "platform/render/MeshData.h"

namespace Platform {

/// Geometry that can be drawn. Shared: whoever draws it holds on to it.
class Mesh : public DeviceResource {
public:
    Mesh() = default;
    explicit Mesh(MeshData data);

    /// A unit square about the origin in the x-y plane, facing -z, with texture coordinates.
    static const std::shared_ptr<Mesh>& Quad();

    const MeshData& Data() const { return m_data; }

    /// The data, to be changed now: do not keep the reference past the next draw or LocalBounds.
    MeshData& Edit();

    int SubMeshCount() const { return static_cast<int>(m_data.SubMeshes.size()); }

    /// The box around the vertices, unless another has been set since the last Edit.
    const Bounds& LocalBounds() const;
    void SetLocalBounds(const Bounds& bounds) { m_bounds = bounds; }

    /// Lets the vertices and indices go once the device has them. The mesh is final from then on.
    void KeepOnDeviceOnly() { m_deviceOnly = true; }

    /// For back ends: the device's copy is up to date.
    void OnUploaded() const;

    /// For error messages.
    std::string Name;

private:
    mutable MeshData m_data;
    mutable std::optional<Bounds> m_bounds;
    bool m_deviceOnly = false;
};

}  // namespace Platform
