#pragma once

#include <vector>

#include "platform/geometry/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/particles/ParticleBatch.h"

namespace Platform {

/// Emits, moves and draws particles, all in one instanced draw. It runs on frame time and a
/// generator of its own, so it plays and ends alike with and without a display. Disabling it stops
/// it and removes its particles.
///
/// `withChildren` applies an operation to the systems below its object too.
class ParticleSystem : public Renderer, public ParticleSettings {
public:
    static void Describe(FieldTable<ParticleSystem>& table);

    /// Systems are seeded in the order in which they are made; this starts that sequence again.
    static void RestartSeeds() { s_nextSeed = 0; }

    /// Starts a stopped system from time 0 and resumes a paused one.
    void Play(bool withChildren = true);

    /// Ends the emission; live particles run their course.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);

    /// Removes the live particles.
    void Clear(bool withChildren = true);

    /// Runs ahead by `seconds`, from the beginning if `restart`, and pauses there.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// Adds particles at once.
    void Emit(int count);

    /// Until it is stopped or paused or, if it does not loop, its own last particle has died.
    bool IsPlaying() const { return m_isPlaying && !m_isPaused; }
    bool IsPaused() const { return m_isPaused; }

    std::span<const Particle> Particles() const { return m_particles; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    Bounds WorldBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;
    void Submit(DrawList& list) override;

private:
    static void DescribeSettings(FieldTable<ParticleSystem>& table);

    /// This system and, if asked for, those below.
    std::vector<ParticleSystem*> Family(bool withChildren);

    void Rewind();
    void Step(float seconds);
    void MoveParticles(float seconds);
    void RunEmitter(float seconds);
    Particle MakeParticle();

    /// From the space in which the particles are.
    Matrix4 ParticlesToWorld() const;

    static inline uint64_t s_nextSeed = 0;

    Random m_random{++s_nextSeed};
    std::vector<Particle> m_particles;
    ParticleBatch m_batch;
    bool m_isPlaying = false;
    bool m_isPaused = false;

    /// Seconds into the present run.
    float m_time = 0;

    /// The part of a particle that the emission rate still owes.
    float m_owed = 0;
};

}  // namespace Platform
