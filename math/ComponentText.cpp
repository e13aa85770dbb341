/*
 * Joins the formatted components with commas inside one pair of parentheses; a text that is still
 * empty marks the first component.
 */
#include "math/ComponentText.h"

namespace QELM::Engine::Common::FixedPointMath {

std::string ComponentText(std::initializer_list<FP> components, std::string_view format) {
    std::string text;
    for (const FP component : components) {
        text += text.empty() ? "(" : ", ";
        text += component.ToString(format);
    }
    return text + ")";
}

}  // namespace QELM::Engine::Common::FixedPointMath
