/*
 * Builds a small battle that tests drive frame by frame. The constructor writes tiny assets to a
 * temporary folder, adds the managers to a scene and runs frames while they load. Open then makes
 * a world wired to those managers and hooks its update into the frame loop, so that Step moves
 * scene and world together. A second Open replaces the world and its data but keeps the managers.
 * Identity, Spawn, Count and the system accessors need Open first, because Data and TheWorld are
 * null until then.
 */
#pragma once

#include "animation/AnimationTypes.h"
#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/AnimationUnitData.h"
#include "animation/models/GpuAnimationManager.h"
#include "animation/models/RawAnimationWriter.h"
#include "engine/bridge/Bootstrap.h"
#include "engine/components/Components.h"
#include "engine/presentation/ActorSystem.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "platform/assets/Assets.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"
#include "platform/scene/FrameLoop.h"
#include "tests/support/GameData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace QELM::Engine::Presentation {

/// A whole world in a scene with the real managers and no display, for tests and benchmarks.
///
/// The models "Figure" and "Giant" attack in 1 and 2 seconds, and have the attachment "muzzle" 2
/// above their feet. The effect "Spark" and the sound "Twang" last a quarter of a second, and the
/// effect "Ring" and the beam "Zap" for ever.
class Stage {
public:
    // A sixteenth is exact in binary, so frame times add up without rounding: 0.25 seconds are
    // exactly 4 frames.
    static constexpr float FrameSeconds = 1.0f / 16;

    // The order matters: the shared frame loop is reset before the scene gets its objects, and the
    // types and files are in place before the managers start to load them.
    Stage() {
        Platform::FrameLoop::Reset();
        QM_AnimationSystem::RegisterAnimationTypes();
        Platform::RegisterAudioTypes();
        WriteAssets();
        Platform::Assets::PushRoot(m_assets.Path());

        Platform::SceneObject& host = Platform::SceneObject::Create("Managers");
        Models = &host.AddComponent<QM_AnimationSystem::GpuAnimationManager>();
        Effects = &host.AddComponent<QM_AnimationSystem::ParticleManager>();
        Beams = &host.AddComponent<QM_AnimationSystem::LineAnimationManager>();
        Sounds = &host.AddComponent<SoundManager>();
        Models->StartLoadingLevelUnits({"Figure", "Giant"});
        Effects->StartLoadingLevelUnits({"Spark", "Ring"});
        Beams->StartLoadingLevelUnits({"Zap"});
        Sounds->Init({.SoundNameList = {"Twang"}, .SoundAddressList = {"Assets/Twang.wav"}});
        Sounds->StartTask(Sounds->AsyncLoadAssets({"Twang"}));
        // Gives the loads started above 60 frames, or 3.75 seconds of scene time, before a test
        // begins.
        Step(60);
    }

    // The body runs before the members are destroyed, so the loop is reset while the world that
    // its callback updates still exists.
    ~Stage() { Platform::FrameLoop::Reset(); }

    /// Starts a battle on the module, in place of any earlier one. It has the lane "road", along
    /// the x axis from 0 to 20.
    void Open(const Platform::Json& module) {
        // The route has two waypoints, at x = 0 and x = 20, each a pair of points one to either
        // side of the axis.
        Data = Tests::LoadSharedData(
            module.dump(), R"({"road": {"Route": [[[0,0,1], [0,0,-1]], [[20,0,1], [20,0,-1]]]}})");
        Data->GameEntityJsonData = Platform::ParseJson(R"({"GameEntityList": []})");
        TheWorld = Bootstrap::CreateAndInitializeWorld(
            "Stage", Data, {Models, Effects, Beams, Sounds, nullptr, nullptr, &Camera});
        // Captures the Stage and not the world, so the callback updates whichever world TheWorld
        // holds at that frame.
        Platform::FrameLoop::SetWorld([this] { TheWorld->Update(); });
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Platform::FrameLoop::RunFrame(FrameSeconds);
        }
    }

    // The type must be in the module given to Open, as the result of the lookup is dereferenced at
    // once.
    UnitComponent Identity(std::string_view type, int team = PlayerInfo::DefaultTeamId) const {
        return {team, team, Data->UnitTypeData.GetUnitInfo(type)->TypeInfo()};
    }

    /// The unit gets its actors in the next frame.
    Entity Spawn(std::string_view type, FVector2 at = {}, int team = PlayerInfo::DefaultTeamId) {
        return Actions().EnqueueSpawnUnitAction(Identity(type, team), at);
    }

    EntityManager& Entities() const { return TheWorld->Entities(); }
    ActionSystem& Actions() const { return TheWorld->GetExistingSystem<ActionSystem>(); }
    ActorSystem& Actors() const { return TheWorld->GetExistingSystem<ActorSystem>(); }

    template <typename Component>
    int Count() const {
        return Entities().CreateEntityQuery<Component>().CalculateEntityCount();
    }

    // Ignores how strong a shake is and counts the calls; the count runs on through later calls of
    // Open.
    struct ShakeCounter final : CameraHooks {
        void Shake(float, float, int) override { ++Shakes; }
        int Shakes = 0;
    };

    Tests::LogCapture Logged;
    // The world is given this camera by address, so it is declared before TheWorld and thus
    // destroyed after it.
    ShakeCounter Camera;
    QM_AnimationSystem::GpuAnimationManager* Models = nullptr;
    QM_AnimationSystem::ParticleManager* Effects = nullptr;
    QM_AnimationSystem::LineAnimationManager* Beams = nullptr;
    SoundManager* Sounds = nullptr;
    std::shared_ptr<SharedData> Data;
    std::unique_ptr<World> TheWorld;

private:
    void WriteModel(const std::string& name, int attackFrames) const {
        // One pose serves for every frame, so clips differ in length and looping alone. The second
        // list holds the attachment's matrix, which pairs with the single name "muzzle" below.
        const QM_AnimationSystem::BakedFrame still{
            {Platform::Matrix4(1)},
            {Platform::Compose({0, 2, 0}, Platform::IdentityRotation, Vector3(1))}};
        const auto clip = [&](const char* clipName, bool loops, int frames) {
            return QM_AnimationSystem::BakedClip{clipName, loops, std::vector(frames, still)};
        };
        m_assets.Write(name + ".bytes",
                       QM_AnimationSystem::WriteRawAnimation(
                           {{clip("idle", true, 30), clip("walk", true, 30),
                             clip("attack", false, attackFrames), clip("die", false, 30)},
                            {"muzzle"}}));
        // Paths inside an asset start with "Assets/", which stands for the root folder itself:
        // "Assets/Figure.bytes" is the file written above as "Figure.bytes".
        const Platform::Json asset{{"SourceMesh", "Assets/Quad.mesh"},
                                   {"RawAnimationData", "Assets/" + name + ".bytes"},
                                   {"UnitRadius", 0.5}};
        m_assets.Write("BakedAssets/GpuAnimation/" + name + ".asset", asset.dump());
    }

    void WriteAssets() const {
        m_assets.Write("Quad.mesh", Platform::MeshFile::Write(Platform::Mesh::Quad()->Data()));
        WriteModel("Figure", 30);
        WriteModel("Giant", 60);
        m_assets.Write("BakedAssets/GpuAnimation/Preset/AnimationModelCollection.asset",
                       R"({"ParticleNameList": ["Spark", "Ring"], "ParticleTypeList": [0, 0]})");
        // Two columns by two rows make 4 cells, and over 0.25 seconds that is one cell for each
        // frame of Step.
        const auto sheet = [](const char* shader, int loops) {
            const Platform::Json properties{
                {"_ColCount", 2}, {"_RowCount", 2}, {"_Duration", 0.25}, {"_Looping", loops}};
            return Platform::Json{{"Shader", shader}, {"Properties", properties}}.dump();
        };
        m_assets.Write("BakedAssets/Effect/Spark.mat", sheet("Effect/Flipbook", 0));
        m_assets.Write("BakedAssets/Effect/Ring.mat", sheet("Effect/Flipbook", 1));
        m_assets.Write("BakedAssets/Effect/Lines/Zap.mat", sheet("Effect/Beam", 1));
        // 2000 samples at 8000 a second last 0.25 seconds, or 4 frames.
        const Platform::AudioClip silence{.SampleRate = 8000,
                                          .Samples = std::vector<int16_t>(2000)};
        m_assets.Write("Twang.wav", silence.ToWav());
    }

    Tests::TemporaryFolder m_assets;
};

}  // namespace QELM::Engine::Presentation
