/*
 * Turns a folder of PNG files into sprites in two stages. The constructor reads the bytes and
 * measures each picture by its header, which is enough to create the sprites. The first sprite to
 * be drawn then has the `Sheet` that they share decode and pack all the waiting pictures. A file
 * refused for its header is remembered with the reason, which `LoadSprite` throws, while one that
 * fails in decoding is logged and drawn as the placeholder. Atlases stay in one map by name until
 * `ForgetAll`.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <optional>
#include <ranges>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"

namespace Platform::Ui {

namespace {

constexpr int Padding = 4;
constexpr int SmallestPage = 256;
constexpr int LargestPage = 2048;

/// The files of one atlas, until the first draw makes textures of them.
class Sheet {
public:
    /// Returns the picture's size in texels. Throws for a file that is no picture that can be
    /// drawn, as far as its header tells.
    Vector2Int Add(const std::string& address) {
        std::string bytes = Assets::ReadBytes(address);
        const Vector2Int size = Png::Measure(bytes);
        if (size.x <= 0 || size.y <= 0) {
            throw FormatError("The PNG picture is broken: its header cannot be read.");
        }
        // Stored only after the header has passed, so `PageSide` has a usable size for each
        // waiting file.
        m_waiting.push_back({address, std::move(bytes), size});
        return size;
    }

    TextureRegion Locate(const std::string& address) {
        // The first call packs the pictures of the whole atlas, and later ones only look up.
        // `Pack` also makes an entry for a file that it cannot decode, so that `at` finds it.
        if (!m_waiting.empty()) {
            Pack();
        }
        return m_regions.at(address);
    }

private:
    struct File {
        std::string Address;
        std::string Bytes;
        Vector2Int Size;
    };

    void Pack() {
        // Tallest first, as pictures of like height usually pack with less waste. The sort is
        // stable, so equal heights keep the order in which they were added.
        std::ranges::stable_sort(m_waiting, std::greater(),
                                 [](const File& file) { return file.Size.y; });
        // `PageSide` looks at the waiting files, so this must come before the loop takes them out.
        TexturePacker packer(Vector2Int(PageSide()), TextureFormat::Rgba8, Padding, true);
        // Emptying the list marks the packing as done. The files' bytes are freed when the loop
        // ends.
        for (const File& file : std::exchange(m_waiting, {})) {
            try {
                const std::shared_ptr<Texture> picture = Png::Read(file.Bytes);
                Premultiply(*picture);
                m_regions[file.Address] =
                    packer.Add({picture->Width(), picture->Height()}, picture->Texels());
            } catch (const Error& error) {
                // Caught for each file, so that one broken picture does not cost the others their
                // regions.
                Log::Error("Cannot load the sprite \"{}\": {}", file.Address, error.what());
                m_regions[file.Address] = Sprite::Placeholder()->Region();
            }
        }
    }

    int PageSide() const {
        constexpr double PackingDensity = 0.8;
        double area = 0;
        int longest = 0;
        for (const File& file : m_waiting) {
            // A hundred pictures of 52 by 52 count as 64 by 64 each, 409600 texels in all. A side
            // of 512 offers 0.8 * 262144, about 209715, which is too little, so the side becomes
            // 1024.
            const Vector2Int room = file.Size + 3 * Padding;
            area += double(room.x) * room.y;
            longest = std::max({longest, room.x, room.y});
        }
        int side = SmallestPage;
        // Doubling stops at `LargestPage`, even when the estimate asks for more room.
        while (side < LargestPage && (side < longest || side * side * PackingDensity < area)) {
            side *= 2;
        }
        return side;
    }

    std::vector<File> m_waiting;
    std::map<std::string, TextureRegion> m_regions;
};

std::map<std::string, Edges> ReadBorders(const std::string& address) {
    if (!Assets::Exists(address)) {
        return {};
    }
    const Json borders = ParseJson(Assets::ReadBytes(address), address);
    try {
        // The conversion is not given the address, so its errors get it put in front here.
        return FromValue<std::map<std::string, Edges>>(Value::FromJson(borders));
    } catch (const Error& error) {
        throw FormatError(fmt::format("{}: {}", address, error.what()));
    }
}

std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> loaded;

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view name) {
    if (const auto found = loaded.find(name); found != loaded.end()) {
        return found->second;
    }
    // The atlas is built before it is stored: when its constructor throws, no entry is left and
    // the next call tries again.
    return loaded.emplace(name, std::make_shared<SpriteAtlas>(name)).first->second;
}

std::shared_ptr<Sprite> SpriteAtlas::LoadSprite(std::string_view reference) {
    const size_t slash = reference.find('/');
    if (slash == std::string_view::npos) {
        throw FormatError("A sprite is named as \"Atlas/name\".");
    }
    auto sprite =
        Load(reference.substr(0, slash))->Find(reference.substr(reference.rfind('/') + 1));
    if (!sprite) {
        // This `Load` finds the atlas that the one above has stored, and reads no files.
        const std::string* reason = Load(reference.substr(0, slash))
                                        ->WhyUnreadable(reference.substr(reference.rfind('/') + 1));
        if (reason) {
            throw FormatError(*reason);
        }
        throw KeyNotFoundError("The atlas has no sprite of that name.");
    }
    return sprite;
}

void SpriteAtlas::ForgetAll() {
    // A sprite that is still held can be drawn for the first time even after this, since its
    // function shares ownership of the sheet.
    loaded.clear();
}

SpriteAtlas::SpriteAtlas(std::string_view name) : m_name(name) {
    const std::string folder = std::string(Folder).append(name);
    auto borders = ReadBorders(folder + "/Borders.json");
    const auto sheet = std::make_shared<Sheet>();
    for (const std::string& address : Assets::List(folder)) {
        if (!address.ends_with(".png")) {
            continue;
        }
        const std::string stem = Files::Path(address).stem();
        try {
            const Vector2Int size = sheet->Add(address);
            // A picture of 100 by 60 texels makes a sprite of 50 by 30 canvas units. Indexing
            // `borders` gives default edges to a picture that the file does not mention.
            m_sprites[stem] =
                std::make_shared<Sprite>(stem, Vector2(size) / TexelsPerUnit, borders[stem],
                                         [=] { return sheet->Locate(address); });
        } catch (const Error& error) {
            // Left out, so that whoever asks for it can show what stands for a missing picture;
            // the reason is told to whoever asks.
            m_unreadable[stem] = fmt::format("{}: {}", address, error.what());
        }
    }
    // A folder whose pictures are all unreadable still makes an atlas, so that the reasons can be
    // asked for.
    if (m_sprites.empty() && m_unreadable.empty()) {
        throw IoError(fmt::format("There are no sprites in \"{}\".", folder));
    }
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
    const auto found = m_sprites.find(name);
    return found != m_sprites.end() ? found->second : nullptr;
}

const std::string* SpriteAtlas::WhyUnreadable(std::string_view name) const {
    const auto found = m_unreadable.find(name);
    return found != m_unreadable.end() ? &found->second : nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::Sprites() const {
    const auto sprites = std::views::values(m_sprites);
    return {sprites.begin(), sprites.end()};
}

}  // namespace Platform::Ui

namespace Platform {

Value ValueTraits<std::shared_ptr<Ui::SpriteAtlas>>::Write(
    const std::shared_ptr<Ui::SpriteAtlas>& source) {
    return Value(Value::Box{&typeid(Ui::SpriteAtlas), source});
}

void ValueTraits<std::shared_ptr<Ui::SpriteAtlas>>::Read(const Value& value,
                                                         std::shared_ptr<Ui::SpriteAtlas>& target,
                                                         const Resolver& resolver) {
    // No placeholder stands in for an atlas: a name whose folder has no pictures throws here.
    target = value.Is(Value::Kind::Text)
                 ? Ui::SpriteAtlas::Load(value.AsText())
                 : std::static_pointer_cast<Ui::SpriteAtlas>(
                       Detail::ReadShared(value, typeid(Ui::SpriteAtlas), resolver));
}

}  // namespace Platform
