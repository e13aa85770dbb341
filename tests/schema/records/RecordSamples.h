/*
 * Builds inputs for the record tests: raw byte strings for the binary form, and expressions nested
 * to a chosen depth.
 */
#pragma once

#include <qelm/engine/data.pb.h>

#include <initializer_list>
#include <string>

namespace Tests {

namespace proto = qelm::engine::proto;

inline std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return {bytes.begin(), bytes.end()};
}

/// An expression whose innermost record lies `levels` below it.
inline proto::ActorExpressions::Expression NestedExpression(int levels) {
    proto::ActorExpressions::Expression root;
    auto* expression = &root;
    for (; levels >= 2; levels -= 2) {
        // Each pass goes two levels down, the `add` record and an expression in its list, so 5
        // levels take two passes and a final `add`.
        expression = expression->mutable_add()->add_expressions();
    }
    if (levels == 1) {
        expression->mutable_add();
    }
    return root;
}

}  // namespace Tests
