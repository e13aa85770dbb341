/*
 * Starts one instance of each animation and sound that an actor's action item waits on, then drops
 * each from m_animators as it ends. Run loads the resources and the level, collects what is
 * awaited and starts it; OnUpdate then polls what is left. Each change in the number still playing
 * rewrites the list and restarts a countdown, and when that runs out the text on show is written
 * to the file. Until Run has filled m_animators, OnUpdate finds nothing to remove and no countdown
 * to run.
 */
#include "game/dev/probes/AnimationFinishTest.h"

#include <algorithm>
#include <unordered_map>

#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/GpuAnimationManager.h"
#include "engine/bridge/loading/SharedDataLoader.h"
#include "engine/components/EnumNames.h"
#include "engine/presentation/sound/SoundManager.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"

namespace QELM::TarnWick {
namespace {

using Engine::ActorResourceType;
using Engine::ActorType;

// Only such actors have a resource that CollectAwaited may read: it follows ActorResource without
// a check of its own.
bool HasMainResource(const Engine::ActorInfo& actor) {
    return (actor.ActorType == ActorType::UnitActor || actor.ActorType == ActorType::ModelActor) &&
           actor.ActorResource && actor.ActorResource->ResourceType != ActorResourceType::None;
}

struct AnimationHash {
    size_t operator()(const AnimationFinishTest::Animation& animation) const {
        return animation.GetHashCode();
    }
};

}  // namespace

// Mixes the same three fields that operator== compares, so equal animations hash alike. With type
// value 1, an empty name and clip 2 it gives (1 * 397 ^ 0) * 397 ^ 2 = 157611.
size_t AnimationFinishTest::Animation::GetHashCode() const {
    constexpr size_t Prime = 397;
    const size_t name = Name.empty() ? 0 : std::hash<std::string>()(Name);
    return (((static_cast<size_t>(Type) * Prime) ^ name) * Prime) ^ static_cast<size_t>(ClipId);
}

// Only what is set from outside is listed; the managers, the game data and the counters are filled
// in by the code itself.
void AnimationFinishTest::Describe(FieldTable<AnimationFinishTest>& table) {
    using Self = AnimationFinishTest;
    table.Field("m_resources", &Self::m_resources)
        .Field("m_text", &Self::m_text)
        .Field("m_countDownText", &Self::m_countDownText)
        .Field("m_outputCountDownLimit", &Self::m_outputCountDownLimit);
}

Task AnimationFinishTest::Run() {
    co_await LoadResources();
    Engine::SharedDataLoader loader(Level, true, false, "");
    co_await loader.Load();
    // Kept for the life of the component, because each Animator holds a bare pointer to an actor
    // in this data, and UpdateText reads the actor's name from it long after the loader is gone.
    m_gameData = loader.SharedData;

    for (Animator& animator : CollectAwaited()) {
        const bool isSound = animator.Animation.Type == ActorResourceType::Sound;
        // What cannot be started is logged and left out, so the list never shows it as still
        // playing.
        if (isSound ? StartSound(animator) : StartAnimation(animator)) {
            m_animators.push_back(animator);
        }
    }
    UpdateText();
    // Set here as well as in OnUpdate, so that the file is written even when nothing could be
    // started and the count never changes.
    m_outputCountDown = m_outputCountDownLimit;
    ShowCountDown();
}

Task AnimationFinishTest::LoadResources() {
    if (!m_resources) {
        throw Platform::NullReferenceError("AnimationFinishTest needs its m_resources.");
    }
    // The three animation managers initialise themselves as they wake.
    m_gpuAnimationManager = Owner().AddComponent<QM_AnimationSystem::GpuAnimationManager>();
    m_particleAnimationManager = Owner().AddComponent<QM_AnimationSystem::ParticleManager>();
    m_beamAnimationManager = Owner().AddComponent<QM_AnimationSystem::LineAnimationManager>();
    m_soundManager = Owner().AddComponent<Engine::Presentation::SoundManager>();
    // Unlike the animation managers, this one is initialised by hand, before any sound is loaded.
    m_soundManager->Init(*m_resources);

    // Each load is awaited, because Run goes on to look up animations and sounds by name and would
    // report those not yet loaded as missing.
    co_await m_gpuAnimationManager->ASyncLoadUnits(m_resources->GpuAnimationNameList);
    co_await m_particleAnimationManager->ASyncLoadUnits(m_resources->ParticleNameList);
    co_await m_beamAnimationManager->ASyncLoadUnits(m_resources->BeamNameList);
    co_await m_soundManager->AsyncLoadAssets(m_resources->SoundNameList);
}

// Merges actors that wait for the same type, name and clip into one entry, so each combination is
// played once. Entries stand in the order in which they were first met.
std::vector<AnimationFinishTest::Animator> AnimationFinishTest::CollectAwaited() const {
    std::vector<Animator> awaited;
    // Holds positions in the list rather than pointers, which would dangle when the vector grows.
    std::unordered_map<Animation, size_t, AnimationHash> indices;
    for (const auto& actor : m_gameData->ActorData.GetAllActors()) {
        if (!HasMainResource(*actor)) {
            continue;
        }
        if (actor->ActionItems.empty()) {
            Log::Warning("Actor {} doesn't have action items", actor->ActorName);
        }
        for (const Engine::ActorActionItem& item : actor->ActionItems) {
            if (item.Term.EventType != Engine::ActorEventType::AnimationFinish) {
                continue;
            }
            const Animation animation{actor->ActorResource->ResourceType,
                                      actor->ActorResource->Name, item.Term.ClipId};
            // The size before the push is the index that a new entry will have; for a known
            // animation emplace changes nothing and returns the old entry.
            const auto [entry, isNew] = indices.emplace(animation, awaited.size());
            if (isNew) {
                awaited.push_back({animation});
            }
            // Overwritten at each match, so when several actors share an animation the list names
            // the last one found.
            awaited[entry->second].Actor = actor.get();
        }
    }
    return awaited;
}

bool AnimationFinishTest::StartAnimation(Animator& animator) {
    const Animation& animation = animator.Animation;
    auto& manager = ManagerOf(animation);
    const int typeId = manager.GetAnimationTypeId(animation.Name);
    if (typeId == QM_AnimationSystem::NoId) {
        Log::Error("Cannot find animation {} in {}", animation.Name, animator.Actor->ActorName);
        return false;
    }
    // Taken only once the resource is found, so a missing one leaves no gap in the layout.
    animator.Position = NextPosition();
    animator.InstanceId =
        manager.SpawnNewUnit(typeId, 0, animator.Position, Platform::IdentityRotation);
    manager.PlayClip(animator.InstanceId, animation.ClipId);
    // A beam is set by two end points, which the spawn call does not give it, so it is placed at
    // once rather than at the next update.
    if (animation.Type == ActorResourceType::BeamAnimation) {
        Place(animator);
    }
    return true;
}

bool AnimationFinishTest::StartSound(Animator& animator) {
    int soundId = 0;
    if (!m_soundManager->GetSoundId(animator.Animation.Name, soundId)) {
        Log::Error("Cannot find sound {} in {}", animator.Animation.Name,
                   animator.Actor->ActorName);
        return false;
    }
    animator.Position = NextPosition();
    animator.InstanceId = m_soundManager->Create(soundId);
    return true;
}

// Within a diagonal x and z add up to m_dia. The cells run (0, 0), then (0, 1), (1, 0), then (0,
// 2), (1, 1), (2, 0), so no cell comes twice, however many are asked for.
Platform::Vector3 AnimationFinishTest::NextPosition() {
    const Platform::Vector3 cell(m_x, 0, m_dia - m_x);
    // Compares x as it was before the step: the cell with x equal to m_dia is the last of its
    // diagonal.
    if (m_x++ == m_dia) {
        ++m_dia;
        m_x = 0;
    }
    return cell;
}

void AnimationFinishTest::OnUpdate() {
    // The predicate also removes the instance from its manager. That works because erase_if calls
    // it exactly once for each element.
    std::erase_if(m_animators, [this](const Animator& each) { return RemoveIfFinished(each); });
    // After Run the list only shrinks, so a new size means that something has just ended. With a
    // limit of 10 and 3 seconds left, one more ending puts the countdown back to 10.
    if (m_animators.size() != m_lastCount) {
        m_outputCountDown = m_outputCountDownLimit;
        UpdateText();
    }
    // Once the countdown has reached zero it rests there, so the file is written once for each
    // quiet spell and not on every frame. A limit of zero or less never starts it.
    if (m_outputCountDown > 0) {
        CountDown();
    }
}

bool AnimationFinishTest::RemoveIfFinished(const Animator& animator) const {
    const int id = animator.InstanceId;
    // Sounds have their own manager and no transform to update, so they are dealt with before
    // Place and ManagerOf, which would throw for them.
    if (animator.Animation.Type == ActorResourceType::Sound) {
        const bool finished = !m_soundManager->IsPlaying(id);
        if (finished) {
            m_soundManager->Remove(id);
        }
        return finished;
    }
    Place(animator);
    auto& manager = ManagerOf(animator.Animation);
    const bool finished = manager.IsFinishPlaying(id);
    if (finished) {
        manager.RemoveUnit(id);
    }
    return finished;
}

void AnimationFinishTest::Place(const Animator& animator) const {
    // The names bind to the members of Animator by position, so they must follow the order of its
    // declaration.
    const auto& [animation, actor, id, position] = animator;
    if (animation.Type == ActorResourceType::BeamAnimation) {
        m_beamAnimationManager->UpdateUnitTransform(id, position,
                                                    position + Platform::Direction::Up);
    } else {
        ManagerOf(animation).UpdateUnitTransform(id, position, Platform::IdentityRotation);
    }
}

QM_AnimationSystem::AnimationManager& AnimationFinishTest::ManagerOf(
    const Animation& animation) const {
    switch (animation.Type) {
        case ActorResourceType::GpuAnimation: return *m_gpuAnimationManager;
        case ActorResourceType::ParticleAnimation: return *m_particleAnimationManager;
        case ActorResourceType::BeamAnimation: return *m_beamAnimationManager;
        default:
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("No manager plays a resource of type {}.", NameOf(animation.Type)));
    }
}

void AnimationFinishTest::UpdateText() {
    // Remembers the size that the text was made for, which OnUpdate compares with the next one.
    m_lastCount = m_animators.size();
    const auto count = [this](ActorResourceType type) {
        return std::ranges::count(m_animators, type,
                                  [](const Animator& each) { return each.Animation.Type; });
    };
    std::string text = fmt::format("gpu: {}\nparticle: {}\nbeam: {}\ntotal: {}\n\n",
                                   count(ActorResourceType::GpuAnimation),
                                   count(ActorResourceType::ParticleAnimation),
                                   count(ActorResourceType::BeamAnimation), m_lastCount);
    for (const Animator& animator : m_animators) {
        const auto& [type, name, clipId] = animator.Animation;
        text += fmt::format("({}, {}, {}) from {}\n", NameOf(type), name, clipId,
                            animator.Actor->ActorName);
    }
    m_text->SetText(text);
}

void AnimationFinishTest::CountDown() {
    m_outputCountDown -= Platform::Time::DeltaTime();
    ShowCountDown();
    // Writes the label's text as it stands, which is up to date because each change of the count
    // has rebuilt it.
    if (m_outputCountDown <= 0) {
        Platform::Files::Write(OutputFile, m_text->Text());
    }
}

void AnimationFinishTest::ShowCountDown() const {
    // The cast drops the fraction: 9.98 shows as 9, and 0 stands for the whole last second.
    m_countDownText->SetText(std::to_string(static_cast<int>(m_outputCountDown)));
}

}  // namespace QELM::TarnWick
