/*
 * Runs a particle system over time. Advance scales the frame's seconds and hands them to Step,
 * which moves the live particles and then lets RunEmitter add new ones through Emit; Submit turns
 * the result into one draw. Simulate drives the same Step in small fixed pieces. Two flags steer
 * this: m_isPlaying lets the emitter run, and m_isPaused holds Advance back. WorldSpace decides
 * which space the particles are kept in, and MakeParticle, MoveParticles and ParticlesToWorld have
 * to agree on it.
 */
#include "platform/render/particles/ParticleSystem.h"

namespace Platform {
namespace {

constexpr float SimulateStep = 1.0f / 30;

/// Keeps a careless template from making a step, or Simulate, endless.
constexpr float ShortestRun = 0.01f;
// With both limits, a step of 600 seconds over runs of 0.01 takes about 60000 passes in RunEmitter
// at most, and Simulate about 18000 steps.
constexpr float LongestStep = 600;

}  // namespace

void ParticleBurst::Describe(FieldTable<ParticleBurst>& table) {
    table.Field("Time", &ParticleBurst::Time).Field("Count", &ParticleBurst::Count);
}

// The lambdas give a flag that is left out the value true, as the default arguments do in C++; a
// plain member pointer would not carry those.
void ParticleSystem::Describe(FieldTable<ParticleSystem>& table) {
    using Flag = std::optional<bool>;
    table.Base<Renderer>();
    DescribeSettings(table);
    table.Property("IsPlaying", &ParticleSystem::IsPlaying)
        .Property("IsPaused", &ParticleSystem::IsPaused)
        .Property("ParticleCount", &ParticleSystem::ParticleCount)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Play", [](ParticleSystem& self, Flag all) { self.Play(all.value_or(true)); })
        .Method("Stop", [](ParticleSystem& self, Flag all) { self.Stop(all.value_or(true)); })
        .Method("Pause", [](ParticleSystem& self, Flag all) { self.Pause(all.value_or(true)); })
        .Method("Clear", [](ParticleSystem& self, Flag all) { self.Clear(all.value_or(true)); })
        .Method("Simulate", [](ParticleSystem& self, float seconds, Flag all, Flag restart) {
            self.Simulate(seconds, all.value_or(true), restart.value_or(true));
        });
}

void ParticleSystem::DescribeSettings(FieldTable<ParticleSystem>& table) {
    table.Field("Duration", &ParticleSettings::Duration)
        .Field("Looping", &ParticleSettings::Looping)
        .Field("PlayOnEnable", &ParticleSettings::PlayOnEnable)
        .Field("SimulationSpeed", &ParticleSettings::SimulationSpeed)
        .Field("WorldSpace", &ParticleSettings::WorldSpace)
        .Field("MaxParticles", &ParticleSettings::MaxParticles)
        .Field("EmissionRate", &ParticleSettings::EmissionRate)
        .Field("Bursts", &ParticleSettings::Bursts)
        .Field("Shape", &ParticleSettings::Shape)
        .Field("Lifetime", &ParticleSettings::Lifetime)
        .Field("StartSpeed", &ParticleSettings::StartSpeed)
        .Field("StartSize", &ParticleSettings::StartSize)
        .Field("StartRotation", &ParticleSettings::StartRotation)
        .Field("Spin", &ParticleSettings::Spin)
        .Field("StartColor", &ParticleSettings::StartColor)
        .Field("Gravity", &ParticleSettings::Gravity)
        .Field("Drag", &ParticleSettings::Drag)
        .Field("Wind", &ParticleSettings::Wind)
        .Field("ColorOverLifetime", &ParticleSettings::ColorOverLifetime)
        .Field("SizeOverLifetime", &ParticleSettings::SizeOverLifetime)
        .Field("Style", &ParticleSettings::Style)
        .Field("StretchTime", &ParticleSettings::StretchTime)
        .Field("ParticleMesh", &ParticleSettings::ParticleMesh);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        // Only a system that is neither playing nor paused starts over. One that is playing keeps
        // its time, and a paused one goes on from where it was held.
        if (!system->m_isPlaying && !system->m_isPaused) {
            system->Rewind();
        }
        system->m_isPaused = false;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->m_isPlaying = false;
        system->m_isPaused = false;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        // With no emission running and no particle alive there is nothing to hold, so the flag
        // stays off and the next Play rewinds.
        system->m_isPaused = system->m_isPlaying || !system->m_particles.empty();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->m_particles.clear();
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (restart) {
            system->m_particles.clear();
            system->Rewind();
        }
        // Simulate(0.05) takes one step of 1/30 and a last one of about 1/60 for the remainder.
        for (float left = std::min(seconds, LongestStep); left > 0; left -= SimulateStep) {
            system->Step(std::min(left, SimulateStep));
        }
        // False, because the loop already visits the whole family.
        system->Pause(false);
    }
}

void ParticleSystem::Emit(int count) {
    // The room is worked out once: with MaxParticles 200 and 190 alive, Emit(30) makes 10. A count
    // of zero or less makes none. A particle that draws no lifetime is dropped but still uses up
    // its turn.
    for (int room = std::min(count, MaxParticles - ParticleCount()); room > 0; --room) {
        if (const Particle particle = MakeParticle(); particle.Lifetime > 0) {
            m_particles.push_back(particle);
        }
    }
}

Bounds ParticleSystem::WorldBounds() const {
    return ParticleBatch::BoundsOf(m_particles, *this).Transformed(ParticlesToWorld());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnEnable) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Leaves both flags off, so that a Play after the next enabling starts from time 0.
    Stop(false);
    Clear(false);
}

void ParticleSystem::Advance(float seconds) {
    // A speed of zero or less holds the particles still without setting the paused flag.
    if (const float step = seconds * SimulationSpeed; step > 0 && !m_isPaused) {
        Step(std::min(step, LongestStep));
    }
}

void ParticleSystem::Submit(DrawList& list) {
    const Mesh* mesh = ParticleBatch::MeshFor(*this);
    if (!mesh || m_particles.empty()) {
        return;
    }
    if (const Bounds bounds = WorldBounds(); IsSeen(list, bounds)) {
        m_batch.Fill(m_particles, *this, ParticlesToWorld(), list.EyeToWorld());
        Add(list, *mesh, m_batch.Matrices(), GetTransform().Position(), &m_batch.Block());
    }
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    return withChildren ? Owner().GetComponentsInChildren<ParticleSystem>() : std::vector{this};
}

void ParticleSystem::Rewind() {
    m_isPlaying = true;
    m_time = 0;
    m_owed = 0;
}

void ParticleSystem::Step(float seconds) {
    // Moving comes first, so that particles born in this step begin at age 0 where the shape put
    // them.
    MoveParticles(seconds);
    if (m_isPlaying) {
        RunEmitter(seconds);
        // Tested after the emission, so that a burst at the very end still counts: a run of 1
        // second whose last particle lives for 3 plays for about 4.
        m_isPlaying = Looping || m_time < Duration || !m_particles.empty();
    }
}

void ParticleSystem::MoveParticles(float seconds) {
    const Quaternion fromWorld = WorldSpace ? IdentityRotation : Inverse(GetTransform().Rotation());
    // Down is a world direction, so for particles in the object's space it is turned back by the
    // object's rotation; otherwise gravity would tilt with the object.
    const Vector3 fall = fromWorld * Direction::Down * (Gravity * seconds);
    // Dividing keeps the factor above zero however long the step: Drag 2 over half a second leaves
    // 1/2, and over 10 seconds 1/21, never a reversed velocity.
    const float kept = 1 / (1 + Drag * seconds);
    for (Particle& particle : m_particles) {
        particle.Age += seconds;
        particle.Velocity = (particle.Velocity + fall) * kept;
        // Wind is added to the movement and not to the velocity, so it neither builds up nor is
        // slowed by drag.
        particle.Position += (particle.Velocity + Wind) * seconds;
        particle.Rotation += particle.Spin * seconds;
    }
    std::erase_if(m_particles, [](const Particle& old) { return old.Age >= old.Lifetime; });
}

void ParticleSystem::RunEmitter(float seconds) {
    const float run = std::max(Duration, ShortestRun);
    // Cuts the step at the end of each run. A looping system of 1 second at time 0.9 that gets 0.3
    // seconds covers 0.9 to 1 in the first pass and 0 to 0.2 in the second.
    while (seconds > 0 && (Looping || m_time < run)) {
        const float from = m_time < run ? m_time : 0;
        const bool reachesEnd = seconds >= run - from;
        m_time = reachesEnd ? run : from + seconds;
        seconds = reachesEnd ? seconds - (run - from) : 0;

        for (const ParticleBurst& burst : Bursts) {
            // The span includes its start and excludes its end, so a burst at 0 fires as the run
            // begins, and one that falls on the border of two steps fires once.
            Emit(burst.Time >= from && burst.Time < m_time ? burst.Count : 0);
        }
        m_owed += std::max(EmissionRate, 0.0f) * (m_time - from);
        // Whole particles are emitted and the fraction is carried over: at 10 a second, a step of
        // 0.25 owes 2.5 and emits 2, and the next owes 3 and emits 3. What finds no room is not
        // owed again.
        Emit(FloorToInt(m_owed));
        m_owed -= std::floor(m_owed);
    }
}

Particle ParticleSystem::MakeParticle() {
    const auto draw = [this](const Vector2& range) { return m_random.Range(range.x, range.y); };
    // All values come from one generator, so changing the order of the draws changes what a given
    // seed produces.
    const Ray start = Shape.Draw(m_random);
    Particle particle;
    particle.Position = start.Origin;
    particle.Velocity = start.Direction * draw(StartSpeed);
    particle.StartColor = StartColor;
    particle.StartSize = draw(StartSize);
    particle.Rotation = draw(StartRotation);
    particle.Spin = draw(Spin);
    particle.Lifetime = draw(Lifetime);
    particle.Variation = m_random.Value();
    // The transform is applied once, at birth, and later movement of the object has no effect on
    // the particle. Size follows the x scale alone.
    if (WorldSpace) {
        const Matrix4& toWorld = GetTransform().LocalToWorld();
        particle.Position = TransformPoint(toWorld, particle.Position);
        particle.Velocity = TransformVector(toWorld, particle.Velocity);
        particle.StartSize *= ScaleOf(toWorld).x;
    }
    return particle;
}

Matrix4 ParticleSystem::ParticlesToWorld() const {
    return WorldSpace ? Matrix4(1) : GetTransform().LocalToWorld();
}

}  // namespace Platform
