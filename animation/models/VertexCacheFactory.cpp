/*
 * Builds the draw caches of a model: a prototype of the mesh with one material a pass, wrapped in
 * a VertexCache. Animated models get a cache for each effect, whose passes are copies of the
 * effect's materials with this model's textures, bone layout and shadow values written in. Static
 * models get one cache, with a body material and, if opaque, perhaps a shadow pass. In both kinds
 * pass 0 is the body and takes the colour texture. The quad for simple shadows is made when first
 * needed and then reused.
 */
#include "animation/models/VertexCacheFactory.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {
namespace {

/// After the shadows, and before all that is sorted by distance.
constexpr int TransparentModelQueue = 2470;

void SetColorTexture(Material& material, const AnimationUnitData& model) {
    material.SetTexture("_MainTex", model.Texture);
    // Most models have only vertex colours, and sampling a white texture is not free.
    material.SetKeyword("TEXTURED", model.Texture != nullptr);
}

// Ordinary alpha blending: at alpha 0.25 a pixel is a quarter model and three quarters what was
// there before. Depth writes are off so that the model does not hide things drawn after it. An
// offset of 5 gives queue 2475.
void MakeTransparent(Material& material, const AnimationUnitData& model) {
    material.SetQueue(TransparentModelQueue + model.RenderQueueOffset);
    material.SetInt("_Src", static_cast<int>(Platform::BlendFactor::SrcAlpha));
    material.SetInt("_Dst", static_cast<int>(Platform::BlendFactor::OneMinusSrcAlpha));
    material.SetInt("_ZWrite", 0);
}

void SetShadowOffsets(Material& material, const AnimationUnitData& model) {
    material.SetFloat("_shadowHeightOffset", model.ShadowHeight);
    material.SetFloat("_shadowLightOffset", model.ShadowLightOffset);
}

/// Whether any vertex follows more than one bone.
bool HasSoftSkin(const Mesh& mesh) {
    // The first weight is not looked at: (1, 0, 0, 0) counts as rigid and (0.7, 0.3, 0, 0) as
    // soft. One soft vertex makes the whole mesh soft, and a mesh without weights is rigid.
    return std::ranges::any_of(mesh.Data().Data1, [](const Vector4& weights) {
        return weights.y != 0 || weights.z != 0 || weights.w != 0;
    });
}

void SetBones(Material& material, const AnimationTexture& bones) {
    material.SetTexture("_boneTexture", bones.BoneTexture);
    material.SetInt("_boneTextureWidth", bones.BoneTexture->Width());
    material.SetInt("_boneTextureHeight", bones.BoneTexture->Height());
    material.SetInt("_boneTextureBlockWidth", bones.BlockWidth);
    material.SetInt("_boneTextureBlockHeight", bones.BlockHeight);
}

/// Copies of the materials of those passes that have one.
std::vector<std::shared_ptr<Material>> CopyPasses(const MeshEffect& effect) {
    std::vector<std::shared_ptr<Material>> passes;
    for (const std::shared_ptr<Material>& source : effect.MatList) {
        // Stops at the first gap instead of skipping it, so that a pass keeps its index and still
        // matches IsShadowMat. With a PassCount of 2, three materials give two passes.
        if (!source || std::ssize(passes) >= effect.PassCount) {
            break;
        }
        // The caller writes one model's values into the copy, and the effect's own material stays
        // unchanged for other models.
        passes.push_back(source->Copy());
    }
    return passes;
}

}  // namespace

VertexCacheFactory::VertexCacheFactory()
    : m_useInstancing(Platform::Graphics::SupportsInstancing()),
      m_dynamicShader(Shader::Find("AnimationInstancing/Mobile_VertLit")),
      m_dynamicShadowShader(Shader::Find("AnimationInstancing/Shadow")),
      m_staticShader(Shader::Find("Props/MobileDiffuse")),
      m_staticShadowShader(Shader::Find("Props/Shadow")),
      m_simpleShadowShader(Shader::Find("Props/SimpleShadow")) {
    const char* fault = !m_staticShader    ? "static Shader not find!"
                        : !m_dynamicShader ? "gpu animation Shader not find!"
                                           : nullptr;
    if (fault) {
        throw Platform::ArgumentError(fault, fault);
    }
}

MeshEffect VertexCacheFactory::PlainEffect() const {
    // Both lists go by pass: 0 is the body, 1 the shadow. PassCount has to cover both, as
    // CopyPasses stops there.
    return {.EffectName = {},
            .PassCount = 2,
            .MatList = {std::make_shared<Material>(m_dynamicShader),
                        std::make_shared<Material>(m_dynamicShadowShader)},
            .IsShadowMat = {false, true}};
}

VertexCaches VertexCacheFactory::CreateAnimatedCaches(const AnimationUnitData& model,
                                                      const AnimationTexture& bones,
                                                      const std::vector<MeshEffect>& effects,
                                                      bool useSimpleShadow) {
    VertexCaches caches;
    if (!model.SourceMesh) {
        return caches;
    }
    // Depends on the mesh and the bones but not on the effect, so one result does for all the
    // caches.
    const std::optional<Platform::Bounds> posed =
        DrawnBounds::Posed(model.SourceMesh->Data(), bones, HasSoftSkin(*model.SourceMesh));
    for (const MeshEffect& effect : effects) {
        Prototype prototype = CreateAnimatedPrototype(model, bones, effect, useSimpleShadow);
        prototype.PosedBounds = posed;
        // True for the first effect alone, so later looks keep the blending of their own
        // materials.
        const bool isPlainLook = caches.empty();
        if (isPlainLook && model.Transparent && !prototype.Materials.empty()) {
            MakeTransparent(*prototype.Materials.front(), model);
        }
        // Added even when the effect gave no materials, so that cache i belongs to effect i.
        caches.push_back(
            std::make_unique<VertexCache>(std::move(prototype), false, m_useInstancing));
    }
    return caches;
}

Prototype VertexCacheFactory::CreateAnimatedPrototype(const AnimationUnitData& model,
                                                      const AnimationTexture& bones,
                                                      const MeshEffect& effect,
                                                      bool useSimpleShadow) {
    Prototype prototype{model.SourceMesh, CopyPasses(effect)};
    const bool hasSoftSkin = HasSoftSkin(*model.SourceMesh);
    for (size_t pass = 0; pass < prototype.Materials.size(); ++pass) {
        Material& material = *prototype.Materials[pass];
        material.SetFloat("_modelHeight", model.ModelHeight());
        SetBones(material, bones);
        // Rigid parts need a quarter of the texture reads.
        material.SetKeyword("SOFT_SKIN", hasSoftSkin);
        if (pass == 0) {
            SetColorTexture(material, model);
        } else if (pass < effect.IsShadowMat.size() && effect.IsShadowMat[pass]) {
            // The flag list may be shorter than the passes: those past its end get no shadow
            // values. Pass 0 is not treated as a shadow, whatever its flag.
            SetShadowOffsets(material, model);
            if (useSimpleShadow) {
                material.SetShader(m_simpleShadowShader);
                prototype.ShadowQuad = ShadowQuad();
            }
        }
    }
    return prototype;
}

VertexCaches VertexCacheFactory::CreateStaticCaches(const AnimationUnitData& model,
                                                    bool drawShadows) const {
    VertexCaches caches;
    if (!model.SourceMesh) {
        return caches;
    }
    Prototype prototype{model.SourceMesh, {std::make_shared<Material>(m_staticShader)}};
    Material& body = *prototype.Materials.front();
    SetColorTexture(body, model);
    body.EnableKeyword("SCRIPTDRAW");
    // A transparent model gets no shadow pass, whatever drawShadows says.
    if (model.Transparent) {
        MakeTransparent(body, model);
        body.SetInt("_AlphaTest", 6);
        body.DisableKeyword("CUT_OUT");
    } else if (drawShadows) {
        Material& shadow =
            *prototype.Materials.emplace_back(std::make_shared<Material>(m_staticShadowShader));
        shadow.SetFloat("_modelHeight", model.ModelHeight());
        SetShadowOffsets(shadow, model);
    }
    caches.push_back(std::make_unique<VertexCache>(std::move(prototype), true, m_useInstancing));
    return caches;
}

const std::shared_ptr<Mesh>& VertexCacheFactory::ShadowQuad() {
    if (!m_quadMesh) {
        Platform::MeshData quad;
        quad.Positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
        quad.Uv0 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // Two triangles that share the edge from 1 to 2, wound alike so that both face the same
        // way.
        quad.Indices() = {0, 2, 1, 2, 3, 1};
        m_quadMesh = std::make_shared<Mesh>(std::move(quad));
        m_quadMesh->KeepOnDeviceOnly();
    }
    return m_quadMesh;
}

}  // namespace QM_AnimationSystem
