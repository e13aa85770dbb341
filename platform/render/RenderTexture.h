#pragma once

#include "platform/render/Texture.h"

namespace Platform {

/// A texture that cameras and blits draw into; clamped unless told otherwise. A shader that samples
/// it as "_Name" can read its depth buffer through a sampler called "_NameDepth".
class RenderTexture : public Texture {
public:
    /// `depthBits` is 0 for no depth buffer, 16, or 24 for one with a stencil buffer beside it.
    RenderTexture(int width, int height, int depthBits = 0,
                  TextureFormat format = TextureFormat::Rgba8);

    /// A texture of undefined content from a pool, to which it returns when the last holder lets
    /// go. Those that stay unused for a while are freed.
    static std::shared_ptr<RenderTexture> Temporary(int width, int height, int depthBits = 0);

    /// For the renderer, once a frame.
    static void AgeTemporaries();

    int DepthBits() const { return m_depthBits; }

    /// Frees the device's memory. The next use makes it again, blank.
    void Release() { DeviceSlot().reset(); }

    /// Fetches the picture from the device as an Rgba8 texture; all zeros when nothing is drawn.
    std::shared_ptr<Texture> Read() const;

private:
    int m_depthBits;
};

}  // namespace Platform
