#pragma once

#include "platform/geometry/Color.h"
#include "platform/geometry/Matrix.h"
#include "platform/scene/SceneObject.h"
#include "terrain/Indices.h"
#include "terrain/TerrainData.h"

/// The everyday names of tiles and props.
namespace TileSystem {

using Platform::Color;
using Platform::Cross;
using Platform::Handle;
using Platform::Lerp;
using Platform::Matrix4;
using Platform::Normalized;
using Platform::Quaternion;
using Platform::SceneObject;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;
using QM::IsIndexOf;
using QM::TerrainData::LayerCount;

}  // namespace TileSystem
