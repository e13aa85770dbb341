#pragma once

#include "platform/geometry/GeometryValues.h"
#include "platform/ui/Edges.h"

namespace Platform {

/// One number for all sides, [horizontal, vertical], or [left, bottom, right, top].
template <>
struct ValueTraits<Ui::Edges> {
    static Value Write(const Ui::Edges& source);
    static void Read(const Value& value, Ui::Edges& target, const Resolver&);
};

}  // namespace Platform
