#pragma once

#include <optional>
#include <string>

#include "platform/render/PropertyName.h"

namespace Platform {

/// Materials store these numbers ("_Src", "_Dst"), so they are fixed.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class CullMode { Off, Front, Back };
enum class DepthTest { Always, Less, LessEqual, Equal, Greater };

/// Lower queues are drawn first. From the first past LastOpaque on, far things come before near.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int LastOpaque = 2500;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// A piece of fixed-function state: a constant, or whatever a property holds at the draw.
struct PassSetting {
    int Constant = 0;
    std::optional<PropertyName> Property = {};
};

/// One drawing of a mesh: a program and the state that it runs under.
struct ShaderPass {
    /// GLSL without the version line and the keywords; includes are already in place.
    std::string VertexSource;
    std::string FragmentSource;

    PassSetting SourceBlend{static_cast<int>(BlendFactor::One)};
    PassSetting DestinationBlend{static_cast<int>(BlendFactor::Zero)};
    PassSetting DepthWrite{1};
    PassSetting DepthCompare{static_cast<int>(DepthTest::LessEqual)};
    PassSetting Cull{static_cast<int>(CullMode::Back)};

    /// Polygon offset; negative draws towards the camera.
    float OffsetFactor = 0;
    float OffsetUnits = 0;

    /// Of all passes with this set, only the first to reach a pixel draws it, so that flattened
    /// shadows do not darken one another. Needs a target with a stencil buffer.
    bool OncePerPixel = false;
};

}  // namespace Platform
