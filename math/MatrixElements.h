/*
 * Treats a matrix as a flat array of FP in row order, so that one set of templates serves both
 * sizes. Of copies the elements out, and the functions that build a matrix cast the finished array
 * back.
 */
#pragma once

#include <array>
#include <bit>
#include <string>

#include "math/FP.h"

/// What the two matrix types do alike, on their elements in row order.
namespace QELM::Engine::Common::FixedPointMath::MatrixElements {

// The bit cast needs a trivially copyable matrix made of nothing but FP fields, declared row by
// row.
template <typename Matrix>
auto Of(const Matrix& matrix) {
    return std::bit_cast<std::array<FP, sizeof(Matrix) / sizeof(FP)>>(matrix);
}

template <typename Matrix, typename Operation>
Matrix Map(const Matrix& matrix, Operation operation) {
    auto elements = Of(matrix);
    for (FP& element : elements) {
        element = operation(element);
    }
    return std::bit_cast<Matrix>(elements);
}

template <typename Matrix>
Matrix Sum(const Matrix& a, const Matrix& b) {
    auto sums = Of(a);
    const auto addends = Of(b);
    for (size_t i = 0; i < sums.size(); ++i) {
        sums[i] += addends[i];
    }
    return std::bit_cast<Matrix>(sums);
}

template <size_t Order, typename Matrix>
Matrix Product(const Matrix& a, const Matrix& b) {
    const auto left = Of(a);
    const auto right = Of(b);
    // The sums below start from FP's default value, so they depend on that being zero.
    std::array<FP, Order * Order> product;
    for (size_t row = 0; row < Order; ++row) {
        for (size_t column = 0; column < Order; ++column) {
            for (size_t k = 0; k < Order; ++k) {
                // At order 3, row 1 and column 2 fill index 5 from left 3, 4, 5 and right 2, 5, 8.
                product[row * Order + column] += left[row * Order + k] * right[k * Order + column];
            }
        }
    }
    return std::bit_cast<Matrix>(product);
}

/// What inverting a singular matrix gives.
template <typename Matrix>
Matrix Infinite() {
    return Map(Matrix{}, [](FP) { return FP::PositiveInfinity; });
}

template <typename Matrix>
int Hash(const Matrix& matrix) {
    int hash = 0;
    for (const FP element : Of(matrix)) {
        // XOR ignores position, so a matrix and its transpose hash alike.
        hash ^= element.GetHashCode();
    }
    return hash;
}

template <typename Matrix>
std::string RawText(const Matrix& matrix) {
    std::string text;
    for (const FP element : Of(matrix)) {
        // The text is empty only before the first element, so raw values 1 and -2 give "1|-2".
        text += text.empty() ? "" : "|";
        text += std::to_string(element.Raw());
    }
    return text;
}

}  // namespace QELM::Engine::Common::FixedPointMath::MatrixElements
