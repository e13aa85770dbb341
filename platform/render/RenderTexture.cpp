/*
 * Makes render targets and lends temporary ones from a shared pool. The pool keeps a reference to
 * each, so a target becomes free when its last borrower lets go, and AgeTemporaries drops those
 * left idle.
 */
#include "platform/render/RenderTexture.h"

#include "platform/render/RenderBackend.h"

namespace Platform {
namespace {

constexpr int MaxIdleFrames = 15;

struct PooledTexture {
    std::shared_ptr<RenderTexture> Target;
    int IdleFrames = 0;

    bool IsFree() const { return Target.use_count() == 1; }
};

std::vector<PooledTexture>& Pool() {
    static std::vector<PooledTexture> pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format, WithoutTexels{}), m_depthBits(depthBits) {
    Sampling.Wrap = TextureWrap::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::Temporary(int width, int height, int depthBits) {
    for (PooledTexture& pooled : Pool()) {
        const RenderTexture& target = *pooled.Target;
        // The format needs no check, as every pooled target is made with the default one. A reused
        // target is not cleared here.
        if (pooled.IsFree() && target.Width() == width && target.Height() == height &&
            target.DepthBits() == depthBits) {
            pooled.IdleFrames = 0;
            return pooled.Target;
        }
    }
    Pool().push_back({std::make_shared<RenderTexture>(width, height, depthBits)});
    return Pool().back().Target;
}

void RenderTexture::AgeTemporaries() {
    for (PooledTexture& pooled : Pool()) {
        pooled.IdleFrames = pooled.IsFree() ? pooled.IdleFrames + 1 : 0;
    }
    // A target goes at the 16th call in a row that finds it free.
    std::erase_if(Pool(), [](const auto& pooled) { return pooled.IdleFrames > MaxIdleFrames; });
}

std::shared_ptr<Texture> RenderTexture::Read() const {
    auto picture = std::make_shared<Texture>(Width(), Height());
    // A back end that draws nothing leaves the new picture's texels untouched.
    RenderBackend::Current().Read(*this, picture->EditTexels());
    return picture;
}

}  // namespace Platform
