#pragma once

#include "animation/AnimationModelCollection.h"
#include "animation/AnimationTypes.h"
#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/AnimationUnitData.h"
#include "animation/models/GpuAnimationManager.h"
#include "animation/models/RawAnimationWriter.h"
#include "platform/render/MeshFile.h"
#include "tests/support/PixelTest.h"

namespace QM_AnimationSystem {

constexpr Vector3 Origin{0};
constexpr Quaternion Upright = Platform::IdentityRotation;

inline Matrix4 Shift(float x, float y = 0) {
    return Platform::Compose({x, y, 0}, Upright, Vector3(1));
}

/// A clip whose one bone moves `step` to the right a frame, with one attachment 1 above it.
inline BakedClip Slide(std::string name, int frames, bool loops, float from = 0, float step = 1) {
    BakedClip clip{std::move(name), loops};
    for (int i = 0; i < frames; ++i) {
        clip.Frames.push_back({{Shift(from + i * step)}, {Shift(from + i * step, 1)}});
    }
    return clip;
}

/// Adds to a scene fixture the writing and loading of animation assets.
template <typename Scene>
class AnimationTest : public Scene {
protected:
    AnimationTest() { RegisterAnimationTypes(); }
    ~AnimationTest() override { Platform::Graphics::SetSupportsInstancing(true); }

    /// Static when there are no raw bytes. `fields` are further members of the asset.
    void WriteModel(const std::string& name, const std::string& raw = {},
                    Platform::Json fields = Platform::Json::object(),
                    const Platform::MeshData& mesh = Mesh::Quad()->Data()) {
        fields["SourceMesh"] = "Assets/" + name + ".mesh";
        this->WriteAsset("Assets/" + name + ".mesh", Platform::MeshFile::Write(mesh));
        if (!raw.empty()) {
            fields["RawAnimationData"] = "Assets/" + name + ".bytes";
            this->WriteAsset("Assets/" + name + ".bytes", raw);
        }
        this->WriteAsset(AnimationUnitData::AddressOf(name), fields.dump());
    }

    /// Lists an effect in the resource collection, and writes its file unless that is empty.
    void WriteEffect(const std::string& name, int type, const std::string& json) {
        m_collection["ParticleNameList"].push_back(name);
        m_collection["ParticleTypeList"].push_back(type);
        this->WriteAsset(AnimationModelCollection::AssetPath, m_collection.dump());
        if (!json.empty()) {
            const char* folders[] = {"", "", "Trails/", "Misc/"};
            this->WriteAsset(fmt::format("Assets/BakedAssets/Effect/{}{}.{}", folders[type], name,
                                         type == 0 ? "mat" : "prefab"),
                             json);
        }
    }

    void WriteBeam(const std::string& name, const std::string& json) {
        this->WriteAsset("Assets/BakedAssets/Effect/Lines/" + name + ".mat", json);
    }

    template <typename Manager>
    static Manager& Load(std::vector<std::string> names) {
        auto& manager = Scene::template Make<Manager>();
        Load(manager, std::move(names));
        return manager;
    }

    template <typename Manager>
    static void Load(Manager& manager, std::vector<std::string> names) {
        manager.StartLoadingLevelUnits(std::move(names));
        EXPECT_TRUE(Scene::RunUntil([&] { return manager.HasFinishedLoading(); }));
    }

    /// The draw calls and instances of one more frame.
    static std::pair<int, int> DrawFrame() {
        if (!Platform::Camera::Main()) {
            // Back from the origin, where the models stand, so that it sees them whole.
            auto& eye = Scene::template Make<Platform::Camera>();
            eye.Owner().SetTag(std::string(Platform::Camera::MainTag));
            eye.GetTransform().SetPosition({0, 0, -10});
        }
        Scene::RunFrames();
        return {Platform::Graphics::Stats().DrawCalls, Platform::Graphics::Stats().Instances};
    }

private:
    Platform::Json m_collection = Platform::Json::object();
};

}  // namespace QM_AnimationSystem
