#pragma once

#include "engine/common/BlittableNullable.h"
#include "engine/common/Bool.h"
#include "engine/common/Build.h"
#include "engine/common/RangeInterval.h"
#include "math/FMatrix4x4.h"
#include "math/FRandom.h"
#include "math/FixedMathVexaExtensions.h"
#include "math/Formatters.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/ecs/EntityManager.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Shapes.h"

namespace qelm::engine::proto {}

/// The names that the engine's code uses every day.
namespace QELM::Engine {

namespace FMath = Common::FixedPointMath::FMath;
using Common::FixedPointMath::FMatrix;
using Common::FixedPointMath::FMatrix4x4;
using Common::FixedPointMath::FP;
using Common::FixedPointMath::FQuaternion;
using Common::FixedPointMath::FRandom;
using Common::FixedPointMath::FVector;
using Common::FixedPointMath::FVector2;
using Common::FixedPointMath::FVector4;
using Common::FixedPointMath::SaturatingCast;

// The conversions to floats need no declaring: their arguments find them.
using Common::FixedPointMath::ToFMatrix;
using Common::FixedPointMath::ToFQuaternion;
using Common::FixedPointMath::ToFVector;
using Common::FixedPointMath::ToFVector2;

using Common::BlittableNullable;
using Common::Bool;
using Common::FRangeInterval;
using Common::RangeInterval;

namespace Proto = qelm::engine::proto;

namespace Log = Platform::Log;
using Platform::Ecs::Buffer;
using Platform::Ecs::Entity;
using Platform::Ecs::EntityArchetype;
using Platform::Ecs::EntityManager;
using Platform::Ecs::EntityQuery;

using Platform::Bounds;
using Platform::Color;
using Platform::Quaternion;
using Platform::Ray;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;

}  // namespace QELM::Engine
