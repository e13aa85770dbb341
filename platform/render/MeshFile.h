#pragma once

#include <string>
#include <string_view>

#include "platform/render/MeshData.h"

/// The ".mesh" file. All numbers take four bytes, little-endian:
///
///     "TWM1", topology, vertex count, channel mask (bit n: the n-th of ForEachMeshChannel)
///     the floats of each channel in the mask
///     sub-mesh count, then for each its index count and its indices
namespace Platform::MeshFile {

/// Throws an ArgumentError for data that could not be drawn.
std::string Write(const MeshData& mesh);

/// Throws a FormatError for anything but a whole, sound mesh.
MeshData Read(std::string_view bytes);

}  // namespace Platform::MeshFile
