#pragma once

#include "animation/InstancingPackage.h"

/// What flipbooks and beams have in common: a sheet of frames, shown on quads.
namespace QM_AnimationSystem::Sheets {

constexpr int Layer = 1;

bool IsStillImage(const Material& material);

/// Tells a freshly loaded material whether it is animated and instanced.
void PrepareSource(Material& source, bool useInstancing);

InstancingPackage CreatePackage(const Material& source, bool useInstancing);

/// A number as a vertex colour: its high byte in red, and its low byte in green.
Color EncodeIntToColor(int index);

/// That many unit quads in one place, each coloured with its number. It stands in for instancing:
/// the shader moves each quad to the place that the arrays give for its number.
std::shared_ptr<Mesh> CreateMasterMesh(int quadCount);

/// Queues the master mesh at `matrix`, with the package's block, told how many quads are in use.
void DrawMasterMesh(const std::shared_ptr<Mesh>& masterMesh, const Matrix4& matrix,
                    InstancingPackage& package);

}  // namespace QM_AnimationSystem::Sheets
