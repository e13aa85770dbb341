#include "platform/render/Pipeline.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/Time.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/Light.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace Platform {
namespace {

constexpr int SceneDepthBits = 24;
constexpr Color DefaultAmbientLight{0.45f, 0.45f, 0.45f};

/// How many draws go between two looks at the process's resident memory. A software driver keeps
/// what each draw makes until the frame is shown, outside the memory account, and a frame of tens
/// of thousands of units can add hundreds of megabytes in it; a look costs a microsecond.
constexpr size_t DrawsBetweenLooks = 64;

/// Under the address sanitizer, which keeps what is freed, the resident figure says nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentIsWatched = false;
#else
constexpr bool ResidentIsWatched = true;
#endif

/// While a frame is drawn the ceiling stands lower by what a software driver may still add when it
/// finishes the frame, after the last look: some hundred megabytes for tens of thousands of units.
constexpr size_t DrawingCeiling = Memory::ResidentCeiling - 128 * Memory::MiB;

/// Whether the process holds more than the drawing ceiling even once the heap has given back what
/// it can. Looked at only past it, so that a frame below it never pays for a trim.
bool PastResidentCeiling() {
    if (!ResidentIsWatched || Memory::Resident() <= DrawingCeiling) {
        return false;
    }
    Memory::WatchResident(DrawingCeiling);
    return Memory::ResidentPastCeiling();
}

/// Shaders get the time as a float, which would grow too coarse for them in a long sitting.
constexpr double ShaderTimePeriod = 3600;

using Stage = CameraEffect::Stage;

std::vector<Handle<CameraEffect>> EffectsOf(const Camera& camera, std::optional<Stage> stage = {}) {
    std::vector<Handle<CameraEffect>> effects;
    for (CameraEffect* effect : camera.Owner().GetComponents<CameraEffect>()) {
        if (effect->IsActiveAndEnabled() && (!stage || effect->ImageStage() == stage)) {
            effects.emplace_back(effect);
        }
    }
    return effects;
}

void Notify(const Camera& camera, void (CameraEffect::*hook)()) {
    for (const Handle<CameraEffect>& effect : EffectsOf(camera)) {
        if (effect) {
            Log::Guard([&] { (*effect.*hook)(); });
        }
    }
}

/// From pixels to clip space, with every z at the very front.
Matrix4 OverlayProjection(const Vector2& size) {
    return Compose({-1, -1, -1}, IdentityRotation, Vector3(2.0f / size, 0));
}

}  // namespace

Pipeline& Pipeline::Instance() {
    static Pipeline pipeline;
    return pipeline;
}

void Pipeline::Reset() {
    Queue = {};
    Globals.Clear();
    Globals.SetColor("_AmbientLight", DefaultAmbientLight);
    Globals.SetTexture("_ShadowMap", Texture::Black());
    SupportsInstancing = true;
    m_thisFrame = m_lastFrame = {};
}

void Pipeline::RenderFrame() {
    if (Screen::FramesHeld()) {
        Queue.Clear();
        return;
    }
    m_screenIsDrawn = false;
    Globals.SetFloat("_Time", static_cast<float>(std::fmod(Time::Now(), ShaderTimePeriod)));
    Light::Publish(Globals);
    for (const Handle<Camera>& camera : Camera::InDrawingOrder()) {
        if (camera && camera->IsActiveAndEnabled()) {
            Log::Guard([&] { RenderCamera(*camera); });
        }
    }
    RenderOverlay();

    m_target.reset();
    Queue.Clear();
    RenderTexture::AgeTemporaries();
    m_lastFrame = std::exchange(m_thisFrame, {});
    Screen::Present();
}

void Pipeline::RenderCamera(Camera& camera) {
    Notify(camera, &CameraEffect::OnPreRender);

    const Effects opaqueEffects = EffectsOf(camera, Stage::BeforeTransparent);
    const Effects finalEffects = EffectsOf(camera, Stage::Final);
    const auto output = camera.TargetTexture ? camera.TargetTexture : Screen::Frame();
    SetTarget(finalEffects.empty()
                  ? output
                  : RenderTexture::Temporary(output->Width(), output->Height(), SceneDepthBits));
    RenderScene(camera, opaqueEffects);
    AfterScene(camera);
    if (!finalEffects.empty()) {
        ApplyEffects(finalEffects, output);
    }

    Notify(camera, &CameraEffect::OnPostRender);
}

void Pipeline::RenderScene(Camera& camera, const Effects& opaqueEffects) {
    const Matrix4 eyeToWorld = camera.CameraToWorld();
    const Matrix4 projection = camera.Projection();
    SetView(eyeToWorld, projection);
    Globals.SetVector("_ClipPlanes", {camera.NearClip, camera.FarClip, camera.Orthographic, 0});
    RenderBackend::Current().Clear(camera.ClearsColor ? std::optional(camera.BackgroundColor)
                                                      : std::nullopt);

    // What is drawn without a scene object stands on the scenery, so drawing it first spares the
    // scenery's hidden pixels.
    m_list.Begin(eyeToWorld, projection * camera.WorldToCamera(), camera.CullingMask);
    // Without a display no one sees the scene, and culling and sorting a large one would cost
    // every frame all the same.
    if (!Screen::IsOpenWithoutDisplay()) {
        Queue.Submit(m_list);
        Renderer::SubmitAll(m_list);
    }

    const std::span<const DrawList::Entry> entries = m_list.Sorted();
    const auto firstTransparent =
        std::ranges::upper_bound(entries, RenderQueue::LastOpaque, {}, &DrawList::Entry::Queue);
    DrawEntries(camera, {entries.begin(), firstTransparent});
    if (!opaqueEffects.empty()) {
        const auto treated = RenderTexture::Temporary(m_target->Width(), m_target->Height());
        ApplyEffects(opaqueEffects, treated);
        Graphics::Blit(treated, m_target);
    }
    DrawEntries(camera, {firstTransparent, entries.end()});
}

void Pipeline::DrawEntries(const Camera& camera, std::span<const DrawList::Entry> entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // Past the ceiling the rest of the frame is left undrawn, and the battle stops for its
        // memory at the next frame, before the driver has taken the process past 1 GB.
        if (i % DrawsBetweenLooks == 0 && PastResidentCeiling()) {
            return;
        }
        const DrawList::Entry& entry = entries[i];
        if (const Shader* shader = camera.ShaderFor(*entry.Item.Look)) {
            Draw(entry.Item, *shader, Graphics::AllPasses);
        }
    }
}

void Pipeline::ApplyEffects(const Effects& effects,
                            const std::shared_ptr<RenderTexture>& destination) {
    std::shared_ptr<RenderTexture> source = m_target;
    for (const Handle<CameraEffect>& effect : effects) {
        const auto result = &effect == &effects.back()
                                ? destination
                                : RenderTexture::Temporary(source->Width(), source->Height());
        if (!effect || !Log::Guard([&] { effect->OnRenderImage(source, result); })) {
            Graphics::Blit(source, result);
        }
        source = result;
    }
}

void Pipeline::RenderOverlay() {
    const bool needsClearing = !m_screenIsDrawn;
    SetTarget(Screen::Frame());
    if (needsClearing) {
        RenderBackend::Current().Clear(Color::Black);
    }
    SetView(Matrix4(1), OverlayProjection(Screen::Size()));
    Overlay();
}

void Pipeline::Draw(const DrawItem& item, const Shader& shader, int pass, bool ignoreDepth) {
    if (!m_target) {
        throw InvalidOperationError("Nothing can be drawn at once outside a frame's rendering.");
    }
    const bool all = pass == Graphics::AllPasses || &shader == Shader::Placeholder().get();
    if (!all && (pass < 0 || pass >= shader.PassCount())) {
        throw ArgumentOutOfRangeError(
            fmt::format("Shader \"{}\" has no pass {}.", shader.Name(), pass));
    }
    for (int i = all ? 0 : pass; i < (all ? shader.PassCount() : pass + 1); ++i) {
        RenderBackend::Current().Draw({*item.Geometry, item.SubMesh, shader, i, *item.Look,
                                       item.Block, Globals, item.Matrices, ignoreDepth});
        ++m_thisFrame.DrawCalls;
        m_thisFrame.Instances += static_cast<int>(item.Matrices.size());
    }
}

void Pipeline::Blit(const std::shared_ptr<RenderTexture>& source,
                    const std::shared_ptr<RenderTexture>& destination, const Material* material,
                    int pass) {
    static const Matrix4 FillScreen = Compose(Vector3(0), IdentityRotation, {2, 2, 1});
    std::shared_ptr<RenderTexture> previous = m_target;
    SetTarget(destination);
    if (material) {
        m_blitBlock.SetMatrix("_ViewProjection", Matrix4(1));
        m_blitBlock.SetTexture("_MainTex", source);
        Log::Guard([&] {
            Draw({Mesh::Quad().get(), 0, material, &m_blitBlock, {&FillScreen, 1}},
                 *material->GetShader(), pass, true);
        });
        m_blitBlock.SetTexture("_MainTex", nullptr);
    } else {
        RenderBackend::Current().Copy(*source, *destination);
    }
    SetTarget(std::move(previous));
}

void Pipeline::SetTarget(std::shared_ptr<RenderTexture> target) {
    m_target = std::move(target);
    if (m_target) {
        m_screenIsDrawn = m_screenIsDrawn || m_target == Screen::Frame();
        const Vector2 size(m_target->Width(), m_target->Height());
        Globals.SetVector("_TargetSize", Vector4(size, 1.0f / size));
        RenderBackend::Current().SetTarget(*m_target);
    }
}

void Pipeline::SetView(const Matrix4& eyeToWorld, const Matrix4& projection) {
    const Matrix4 view = Inverse(eyeToWorld);
    Globals.SetMatrix("_View", view);
    Globals.SetMatrix("_CameraToWorld", eyeToWorld);
    Globals.SetMatrix("_ViewProjection", projection * view);
}

}  // namespace Platform
