/*
 * Converts edges by way of a `Vector4`, low sides before high ones, so that only a pair needs a
 * case of its own.
 */
#include "platform/ui/UiValues.h"

namespace Platform {

Value ValueTraits<Ui::Edges>::Write(const Ui::Edges& source) {
    return ToValue(Vector4(source.Low(), source.High()));
}

void ValueTraits<Ui::Edges>::Read(const Value& value, Ui::Edges& target, const Resolver&) {
    const bool isPair = value.Is(Value::Kind::List) && value.AsList().size() == 2;
    // A pair fills both halves: [8, 4] gives left 8, bottom 4, right 8 and top 4.
    const Vector4 sides =
        isPair ? Vector4(ParseVector2(value), ParseVector2(value)) : FromValue<Vector4>(value);
    target = {sides.x, sides.y, sides.z, sides.w};
}

}  // namespace Platform
