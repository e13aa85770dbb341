#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace Platform::Ui {

/// The pictures of the folder "Assets/Atlases/<name>", drawn from one texture. A sprite is named
/// after its file. "Borders.json" in the folder gives the nine-slice borders: {"panel": 12}.
///
/// The pictures are decoded when the first of them is drawn. An atlas stays loaded.
class SpriteAtlas {
public:
    static constexpr std::string_view Folder = "Assets/Atlases/";

    /// The build renders an atlas's drawings at this zoom.
    static constexpr float TexelsPerUnit = 2;

    /// Throws an IoError when the folder holds no picture file, and a FormatError for bad borders.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view name);

    /// By "Atlas/name". Throws when there is no such atlas or sprite, saying why for a file that
    /// is there but cannot be read.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view reference);

    /// Makes `Load` read the folders again.
    static void ForgetAll();

    explicit SpriteAtlas(std::string_view name);

    /// As given to `Load`.
    const std::string& Name() const { return m_name; }

    /// Null when it has no sprite of that name. A file that is no picture that can be drawn, as
    /// far as its header tells, gives no sprite.
    std::shared_ptr<Sprite> Find(std::string_view name) const;

    /// Why the file of that name gave no sprite, naming it; null when it did, or there is none.
    const std::string* WhyUnreadable(std::string_view name) const;

    /// Sorted by name.
    std::vector<std::shared_ptr<Sprite>> Sprites() const;

private:
    std::string m_name;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
    std::map<std::string, std::string, std::less<>> m_unreadable;
};

}  // namespace Platform::Ui

namespace Platform {

/// Spelled as its name.
template <>
struct ValueTraits<std::shared_ptr<Ui::SpriteAtlas>> {
    static Value Write(const std::shared_ptr<Ui::SpriteAtlas>& source);
    static void Read(const Value& value, std::shared_ptr<Ui::SpriteAtlas>& target, const Resolver&);
};

}  // namespace Platform
