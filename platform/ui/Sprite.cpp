/*
 * Makes sprites from references, PNG bytes or built-in pictures, and puts off finding their
 * texels: a sprite may hold a function for that, which the first call of `Region` runs and drops.
 * `Load` and `Exists` pass a reference that starts with "Assets/" to the asset loader, and any
 * other to an atlas. On failure `Load` gives the placeholder and `Exists` gives false. Sprites in
 * files and scripts that are spelled as text go through `Load` too.
 */
#include "platform/ui/Sprite.h"

#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"
#include "platform/ui/SpriteAtlas.h"

namespace Platform::Ui {

Sprite::Sprite(std::string name, Vector2 size, Edges border, std::function<TextureRegion()> locate)
    : m_name(std::move(name)), m_size(size), m_border(border), m_locate(std::move(locate)) {}

std::shared_ptr<Sprite> Sprite::Load(std::string_view reference) {
    try {
        return reference.starts_with("Assets/") ? Assets::Load<Sprite>(reference)
                                                : SpriteAtlas::LoadSprite(reference);
    } catch (const Error& error) {
        Log::Error("Cannot load the sprite \"{}\": {}", reference, error.what());
        return Placeholder();
    }
}

bool Sprite::Exists(std::string_view reference) {
    if (reference.starts_with("Assets/")) {
        if (!Assets::Exists(reference)) {
            return false;
        }
        // A picture that is there but cannot be read is no better than none.
        try {
            Assets::Load<Sprite>(reference);
            return true;
        } catch (const Error& error) {
            Log::Error("Cannot load the sprite \"{}\": {}", reference, error.what());
            return false;
        }
    }
    const size_t slash = reference.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    std::shared_ptr<SpriteAtlas> atlas;
    try {
        atlas = SpriteAtlas::Load(reference.substr(0, slash));
    } catch (const Error&) {
        return false;
    }
    // The atlas is what stands before the first slash and the name what follows the last:
    // "Menu/icons/play" asks the atlas "Menu" for "play".
    const std::string_view name = reference.substr(reference.rfind('/') + 1);
    const std::shared_ptr<Sprite> sprite = atlas->Find(name);
    if (const std::string* reason = sprite ? nullptr : atlas->WhyUnreadable(name)) {
        Log::Error("Cannot load the sprite \"{}\": {}", reference, *reason);
    }
    // Its header was sound; only decoding tells whether the rest is, and logs it if not.
    return sprite != nullptr && sprite->Region().Page != Texture::Placeholder();
}

std::shared_ptr<Sprite> Sprite::FromPng(std::string name, std::string_view bytes) {
    const std::shared_ptr<Texture> picture = Png::Read(bytes);
    // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
    picture->Sampling = {.Wrap = TextureWrap::Clamp, .Mipmaps = true};
    const Vector2 size(picture->Width(), picture->Height());
    return std::make_shared<Sprite>(std::move(name), size, Edges(), [picture] {
        // This changes the shared picture in place, so it must run only once: a second pass would
        // darken the half-transparent texels again.
        Premultiply(*picture);
        return TextureRegion{picture};
    });
}

const std::shared_ptr<Sprite>& Sprite::Solid() {
    // Without a function, `Region` gives the default region, which has no page.
    static const auto sprite = std::make_shared<Sprite>("Solid", Vector2(1), Edges(), nullptr);
    return sprite;
}

const std::shared_ptr<Sprite>& Sprite::Placeholder() {
    static const auto sprite = std::make_shared<Sprite>(
        "Placeholder", Vector2(64), Edges(), [] { return TextureRegion{Texture::Placeholder()}; });
    return sprite;
}

const TextureRegion& Sprite::Region() {
    if (m_locate) {
        // The function is taken out before it runs, so it is not called again even if it throws,
        // and what it captured is released afterwards.
        m_region = std::exchange(m_locate, nullptr)();
    }
    return m_region;
}

void Premultiply(Texture& picture) {
    const std::span<uint8_t> texels = picture.EditTexels();
    // Steps by four bytes, so the picture must have four 8-bit channels with alpha last. Alpha
    // itself stays as it is.
    for (uint8_t *texel = texels.data(), *end = texel + texels.size(); texel < end; texel += 4) {
        for (int channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: 201 at alpha 128 is 25728, which gives 101
            // here, where plain division would give 100.
            texel[channel] = (texel[channel] * texel[3] + 127) / 255;
        }
    }
}

}  // namespace Platform::Ui

namespace Platform {

Value ValueTraits<std::shared_ptr<Ui::Sprite>>::Write(const std::shared_ptr<Ui::Sprite>& source) {
    // `Read` asks for this same type id. The two must agree, as the static cast there checks
    // nothing.
    return Value(Value::Box{&typeid(Ui::Sprite), source});
}

void ValueTraits<std::shared_ptr<Ui::Sprite>>::Read(const Value& value,
                                                    std::shared_ptr<Ui::Sprite>& target,
                                                    const Resolver& resolver) {
    target = value.Is(Value::Kind::Text) ? Ui::Sprite::Load(value.AsText())
                                         : std::static_pointer_cast<Ui::Sprite>(Detail::ReadShared(
                                               value, typeid(Ui::Sprite), resolver));
}

}  // namespace Platform
