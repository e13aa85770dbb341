#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/FieldTable.h"

namespace QM_AnimationSystem {

/// The asset that lists by name all that actors can show or play. The lists of one kind run
/// parallel to one another.
struct AnimationModelCollection {
    static constexpr const char* AssetPath =
        "Assets/BakedAssets/GpuAnimation/Preset/AnimationModelCollection.asset";

    static void Describe(Platform::FieldTable<AnimationModelCollection>& table);

    /// Empties every list.
    void Init() { *this = {}; }

    std::vector<std::string> GpuAnimationNameList;
    std::vector<std::string> GpuAnimationAddressList;

    std::vector<std::string> ParticleNameList;
    std::vector<std::string> ParticleAddressList;
    /// 0 flipbook, 1 particle system, 2 trail, 3 misc.
    std::vector<int> ParticleTypeList;
    std::map<std::string, int> ParticleNameIdDict;

    std::vector<std::string> BeamNameList;
    std::vector<std::string> BeamAddressList;

    std::vector<std::string> SoundNameList;
    /// The only addresses that the game reads; the other kinds are found by name.
    std::vector<std::string> SoundAddressList;
};

}  // namespace QM_AnimationSystem
