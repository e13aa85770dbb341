#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "math/FP.h"

namespace QELM::Engine::Common::FixedPointMath {

/// The text form that vectors and quaternions share: "(1.0, 0.5, -2.3)".
std::string ComponentText(std::initializer_list<FP> components, std::string_view format = "f1");

}  // namespace QELM::Engine::Common::FixedPointMath
