#pragma once

#include "engine/data/spawning/WaitCycles.h"

namespace QELM::Engine {

/// Makes one wave ready to play: resolves its sub-waves, prices its hit points, and sees to it
/// that the wave can come to an end whatever its data says.
class WaveResolver {
public:
    /// Fails on an unknown spawn pattern.
    static bool Resolve(Wave& wave, SharedData& data);

private:
    WaveResolver(Wave& wave, SharedData& data) : m_wave(wave), m_data(data), m_cycles(wave) {}

    /// These log what they cannot find and return false.
    bool ResolvePattern(SubWave& subWave);
    bool ResolveGroup(SubWave& subWave);
    bool ResolveUnitType(SubWave& subWave);

    /// All but the pattern. False when the sub-wave lacks something that releasing a group needs.
    bool ResolveRelease(SubWave& subWave);

    void CountHitPoints(const SubWave& subWave, const DataReference& unit);
    void ReportCycles(const SubWave& subWave) const;
    /// Logs `problem` of `subWave`, a line about `subject`.
    void Report(const SubWave& subWave, const Platform::LogSubject& subject,
                std::string_view problem) const;
    void DropEndlessWaits();

    Wave& m_wave;
    SharedData& m_data;
    /// Of the waits as the data wrote them.
    WaitCycles m_cycles;
    FP m_hitPoints{};
};

}  // namespace QELM::Engine
