#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/UiValues.h"
#include "platform/ui/draw/TexturePacker.h"

namespace Platform::Ui {

/// A picture for an Image. As an asset it is loaded by the address of its PNG file.
class Sprite {
public:
    /// `locate` is called once, when the sprite is first drawn. The colours of the texels that it
    /// gives are multiplied by their alpha.
    Sprite(std::string name, Vector2 size, Edges border, std::function<TextureRegion()> locate);

    /// By "Atlas/name" or by address. One that is missing or broken is logged as an error and
    /// gives the placeholder.
    static std::shared_ptr<Sprite> Load(std::string_view reference);

    /// Whether `Load` would find that sprite and it can be drawn. A sprite that is not there is
    /// asked for without logging anything; one that is there but cannot be read is logged as an
    /// error, and counts as not there.
    static bool Exists(std::string_view reference);

    /// From the bytes of a PNG file, a canvas unit to a texel. Throws a FormatError.
    static std::shared_ptr<Sprite> FromPng(std::string name, std::string_view bytes);

    /// Plain white, for panels and bars that are only a colour.
    static const std::shared_ptr<Sprite>& Solid();
    static const std::shared_ptr<Sprite>& Placeholder();

    const std::string& Name() const { return m_name; }

    /// In canvas units.
    Vector2 Size() const { return m_size; }

    /// The margins that keep their size when it is stretched; all 0 stretches it evenly.
    const Edges& Border() const { return m_border; }

    /// No page stands for plain white.
    const TextureRegion& Region();

private:
    std::string m_name;
    Vector2 m_size;
    Edges m_border;
    std::function<TextureRegion()> m_locate;
    TextureRegion m_region;
};

/// Multiplies the colours of an 8-bit picture by their alpha, so that filtering leaves no fringes.
void Premultiply(Texture& picture);

}  // namespace Platform::Ui

namespace Platform {

/// Spelled as for `Sprite::Load`.
template <>
struct ValueTraits<std::shared_ptr<Ui::Sprite>> {
    static Value Write(const std::shared_ptr<Ui::Sprite>& source);
    static void Read(const Value& value, std::shared_ptr<Ui::Sprite>& target, const Resolver&);
};

}  // namespace Platform
