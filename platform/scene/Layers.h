#pragma once

#include <cstdint>
#include <string_view>

/// Every scene object is on one of 32 layers; cameras and ray casts choose theirs with a mask.
namespace Platform::Layers {

inline constexpr int Default = 0;
inline constexpr int Water = 4;
inline constexpr int Ui = 5;
inline constexpr int Terrain = 8;
inline constexpr int Props = 9;
inline constexpr int Dynamic = 10;
inline constexpr int Count = 32;

inline constexpr uint32_t All = ~0u;

constexpr uint32_t MaskOf(int layer) {
    return layer >= 0 && layer < Count ? 1u << layer : 0;
}

/// "Default", "Water", "UI", "terrain", "props" or "dynamic"; -1 for any other name.
int FromName(std::string_view name);

}  // namespace Platform::Layers
