#pragma once

namespace Platform {

/// The keys that the game can tell apart. Every other key is `Other`, which still counts as "any
/// key".
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Equals, KeypadPlus, Enter, Escape, Backspace, Delete, Tab, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Other
};
// clang-format on

enum class MouseButton { Left, Right, Middle };

}  // namespace Platform
