#include "platform/assets/Assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <typeindex>

#include "platform/core/Errors.h"
#include "platform/core/Folder.h"
#include "platform/core/Log.h"
#include "platform/core/StopSignal.h"

namespace Platform {
namespace {

constexpr std::string_view Prefix = "Assets/";
constexpr std::string_view LabelsAddress = "Assets/Labels.json";
constexpr std::string_view CodeLabel = "code";

using Key = std::pair<std::type_index, std::string>;

struct Catalogue {
    std::vector<Files::Path> Roots{Files::SourceAssets(), Files::GeneratedAssets()};
    /// Beside each root, the same folder held open when it was laid over the game's own, and
    /// none for those: a file of someone else's folder is opened from it, once.
    std::vector<std::shared_ptr<const Files::Folder>> Opened{nullptr, nullptr};
    /// Beside each root, what it holds when it was listed once as it was laid over the others,
    /// and none where each listing reads the folder.
    std::vector<std::shared_ptr<const Files::Listing>> Listed{nullptr, nullptr};
    std::vector<Files::Path> ContentOnly;
    /// What the label "code" names, read at the first need after the roots last changed.
    std::optional<std::vector<std::string>> CodePatterns;
    std::map<Key, std::weak_ptr<void>> Loaded;
    std::set<Key> Loading;
    std::vector<std::function<void()>> Deferred;
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

std::map<std::type_index, Assets::Loader>& Loaders() {
    static std::map<std::type_index, Assets::Loader> loaders{
        {typeid(TextAsset),
         [](const AssetSource& source) {
             return std::make_shared<TextAsset>(
                 TextAsset{source.Name, source.Bytes, source.Address});
         }},
        {typeid(Json),
         [](const AssetSource& source) { return std::make_shared<Json>(source.ReadJson()); }},
    };
    return loaders;
}

/// The address's place below a root; empty when it is no address or would leave the root.
std::string_view BelowRoot(std::string_view address) {
    if (!address.starts_with(Prefix)) {
        return {};
    }
    const std::string_view path = address.substr(0, address.find('#')).substr(Prefix.size());
    return Files::IsSafeRelativePath(path) ? path : std::string_view();
}

AssetSource ReadSource(std::string_view address) {
    const size_t mark = address.find('#');
    return {.Address = std::string(address),
            .Name = Files::Path(BelowRoot(address)).stem().string(),
            .Part = std::string(mark == address.npos ? "" : address.substr(mark + 1)),
            .Bytes = Assets::ReadBytes(address)};
}

std::shared_ptr<void> RunLoader(const Key& key) {
    const auto& [type, address] = key;
    const AssetSource source = ReadSource(address);
    std::set<Key>& loading = TheCatalogue().Loading;
    if (!loading.insert(key).second) {
        throw FormatError(fmt::format("{} refers to itself", address));
    }
    try {
        auto asset = Loaders().at(type)(source);
        if (!asset) {
            throw FormatError("holds no such asset");
        }
        loading.erase(key);
        return asset;
    } catch (const std::exception& error) {
        loading.erase(key);
        const std::string_view reason = error.what();
        std::string text = reason.starts_with(address) ? std::string(reason)
                                                       : fmt::format("{}: {}", address, reason);
        // Its callers tell content past a bound from content that is broken.
        if (dynamic_cast<const UnpacksTooLargeError*>(&error)) {
            throw UnpacksTooLargeError(std::move(text));
        }
        throw FormatError(std::move(text));
    }
}

/// A pattern of Labels.json: one "*" in it stands for any text, "/" included.
bool Matches(std::string_view pattern, std::string_view address) {
    const size_t star = pattern.find('*');
    if (star == pattern.npos) {
        return address == pattern;
    }
    return address.starts_with(pattern.substr(0, star)) &&
           address.substr(star).ends_with(pattern.substr(star + 1));
}

void AddMatches(std::string_view pattern, std::set<std::string>& addresses) {
    const size_t star = pattern.find('*');
    if (star == pattern.npos) {
        if (Assets::Exists(pattern)) {
            addresses.emplace(pattern);
        }
        return;
    }
    const std::string_view head = pattern.substr(0, star);
    for (const std::string& address : Assets::List(head.substr(0, head.rfind('/')))) {
        if (Matches(pattern, address)) {
            addresses.insert(address);
        }
    }
}

std::vector<std::string> LabelPatterns(std::string_view label) {
    if (!Assets::Exists(LabelsAddress)) {
        return {};
    }
    const Value labels = Value::FromJson(*Assets::Load<Json>(LabelsAddress));
    const Value* patterns = labels.Find(label);
    if (!patterns) {
        return {};
    }
    const std::string place = fmt::format("{}: {}", LabelsAddress, label);
    return Detail::ReadElement<std::vector<std::string>>(*patterns, place, {});
}

const std::vector<std::string>& CodePatterns() {
    std::optional<std::vector<std::string>>& patterns = TheCatalogue().CodePatterns;
    if (!patterns) {
        patterns = LabelPatterns(CodeLabel);
    }
    return *patterns;
}

bool IsContentOnly(const Files::Path& root) {
    return std::ranges::count(TheCatalogue().ContentOnly, root) > 0;
}

/// Why a pipe, a device or a socket in a file's place is passed over.
constexpr std::string_view NotAFile = "it is not a regular file.";

/// Says once that a file of a folder laid over the assets is passed over, and why.
void SayItIsNotUsed(const Files::Path& file, std::string_view why) {
    static std::mutex guard;
    static std::set<Files::Path> said;
    const std::scoped_lock lock(guard);
    if (said.insert(file).second) {
        Log::Error("{} is not used: {}", file.string(), why);
    }
}

/// Such a folder, someone else's maybe, could link to any file of the player's, and an error line
/// would then quote it.
void SayItLeadsOut(const Files::Path& root, const Files::Path& file) {
    SayItIsNotUsed(file, fmt::format("it leads out of {}, and a folder laid over the assets is "
                                     "read only within itself.",
                                     root.string()));
}

/// Each root that may supply the address, in order, with its open folder when it has one.
template <typename Visit>
void ForEachRootOf(std::string_view address, std::string_view path, Visit visit) {
    const Catalogue& catalogue = TheCatalogue();
    const bool isCode = !catalogue.ContentOnly.empty() && Assets::IsCode(address);
    for (size_t i = 0; i < catalogue.Roots.size(); ++i) {
        const Files::Path& root = catalogue.Roots[i];
        if (!(isCode && IsContentOnly(root)) && visit(root, catalogue.Opened[i].get(), path)) {
            return;
        }
    }
}

/// The open folder of a root laid over the game's own; null for those, or for no root at all.
const Files::Folder* OpenedOf(const Files::Path& root) {
    const Catalogue& catalogue = TheCatalogue();
    const auto found = std::ranges::find(catalogue.Roots, root);
    return found == catalogue.Roots.end()
               ? nullptr
               : catalogue.Opened[static_cast<size_t>(found - catalogue.Roots.begin())].get();
}

/// The files of the root below its folder `path` ("" or ending in "/"), relative to that folder.
std::vector<std::string> FilesBelow(const Files::Path& root, std::string_view path) {
    const Catalogue& catalogue = TheCatalogue();
    const auto found = std::ranges::find(catalogue.Roots, root);
    const size_t index = static_cast<size_t>(found - catalogue.Roots.begin());
    const Files::Listing* listed =
        found == catalogue.Roots.end() ? nullptr : catalogue.Listed[index].get();
    if (!listed) {
        const Files::Folder* opened = OpenedOf(root);
        return opened ? opened->List(path).Files : Files::List(root / path);
    }
    std::vector<std::string> names;
    for (auto name = std::ranges::lower_bound(listed->Files, path);
         name != listed->Files.end() && name->starts_with(path); ++name) {
        names.push_back(name->substr(path.size()));
    }
    return names;
}

/// A folder from someone else may hold many links out of it; a few are named, and the rest
/// counted.
void SayWhatLeadsOut(const Files::Path& root, const Files::Listing& listing) {
    constexpr size_t MostNamed = 8;
    for (size_t i = 0; i < std::min(listing.LeadingOut.size(), MostNamed); ++i) {
        SayItLeadsOut(root, root / listing.LeadingOut[i]);
    }
    if (listing.LeadingOut.size() > MostNamed) {
        Log::Error("{} more files of {} are not used: they lead out of it",
                   listing.LeadingOut.size() - MostNamed, root.string());
    }
}

}  // namespace

Json AssetSource::ReadJson() const {
    return ParseJson(Bytes, Address);
}

std::shared_ptr<void> AssetResolver::LoadAsset(const std::string& address,
                                               const std::type_info& wanted) const {
    return address.empty() ? nullptr : Assets::Load(wanted, address);
}

const std::vector<Files::Path>& Assets::Roots() {
    return TheCatalogue().Roots;
}

void Assets::PushRoot(Files::Path root, RootUse use) {
    // Opened now, so that whatever is put in its place later changes nothing; one that cannot be
    // opened holds nothing, as a path that leads nowhere would.
    std::shared_ptr<const Files::Folder> opened;
    if (root != Files::SourceAssets() && root != Files::GeneratedAssets()) {
        Files::Folder folder;
        try {
            folder = Files::Folder::Open(root);
        } catch (const IoError&) {
        }
        opened = std::make_shared<const Files::Folder>(std::move(folder));
    }
    PushRoot(std::move(root), std::move(opened), nullptr, use);
}

void Assets::PushRoot(Files::Path root, std::shared_ptr<const Files::Folder> opened,
                      std::shared_ptr<const Files::Listing> listing, RootUse use) {
    Catalogue& catalogue = TheCatalogue();
    if (use == RootUse::ContentOnly && !IsContentOnly(root)) {
        catalogue.ContentOnly.push_back(root);
    }
    if (listing) {
        SayWhatLeadsOut(root, *listing);
    }
    catalogue.Listed.insert(catalogue.Listed.begin(), std::move(listing));
    catalogue.Opened.insert(catalogue.Opened.begin(), std::move(opened));
    catalogue.Roots.insert(catalogue.Roots.begin(), std::move(root));
    catalogue.CodePatterns.reset();
}

bool Assets::IsCode(std::string_view address) {
    const std::string_view path = BelowRoot(address);
    if (path.empty()) {
        return false;
    }
    // The file system takes "a//b" and "a/./b" for "a/b", and so must this.
    const std::string normal =
        fmt::format("{}{}", Prefix, Files::Path(path).lexically_normal().generic_string());
    return normal == LabelsAddress || std::ranges::any_of(CodePatterns(), [&](const auto& pattern) {
               return Matches(pattern, normal);
           });
}

std::vector<std::string> Assets::CodeIn(const Files::Path& root) {
    std::vector<std::string> code;
    for (const std::string& name : FilesBelow(root, "")) {
        if (std::string address = fmt::format("{}{}", Prefix, name); IsCode(address)) {
            code.push_back(std::move(address));
        }
    }
    return code;
}

std::optional<Files::Path> Assets::Locate(std::string_view address) {
    const std::string_view path = BelowRoot(address);
    std::optional<Files::Path> located;
    if (path.empty()) {
        return located;
    }
    ForEachRootOf(
        address, path,
        [&](const Files::Path& root, const Files::Folder* opened, std::string_view below) {
            const auto entry = opened                        ? opened->Look(below)
                               : Files::Exists(root / below) ? Files::Folder::Entry::File
                                                             : Files::Folder::Entry::Missing;
            if (entry == Files::Folder::Entry::LeadsOut) {
                SayItLeadsOut(root, root / below);
            }
            if (entry == Files::Folder::Entry::Other && !opened->Find(below).File.IsFolder()) {
                SayItIsNotUsed(root / below, NotAFile);
            }
            if (entry == Files::Folder::Entry::File) {
                located = root / below;
            }
            return located.has_value();
        });
    return located;
}

bool Assets::Exists(std::string_view address) {
    return Locate(address).has_value();
}

uint64_t Assets::LargestFileFor(std::string_view name) {
    const std::string extension = Files::Path(name.substr(0, name.find('#'))).extension().string();
    return extension == ".wav" || extension == ".ogg" ? LargestSound : Files::LargestFile;
}

std::string Assets::ReadBytes(std::string_view address) {
    // A load reads one file after another, so this is where a stop or the time limit ends it.
    StopSignal::ThrowIfRequested();
    const std::string_view path = BelowRoot(address);
    const uint64_t largest = LargestFileFor(address);
    std::optional<std::string> bytes;
    if (!path.empty()) {
        ForEachRootOf(
            address, path,
            [&](const Files::Path& root, const Files::Folder* opened, std::string_view below) {
                if (!opened) {
                    if (Files::Exists(root / below)) {
                        bytes = Files::Read(root / below, largest);
                    }
                    return bytes.has_value();
                }
                // What is read is what was found: the file is opened once, and its kind, size and
                // bytes come from that one opening.
                Files::Folder::Found found = opened->Find(below);
                switch (found.What) {
                    case Files::Folder::Entry::File:
                        bytes = found.File.ReadWhole(root / below, largest);
                        return true;
                    case Files::Folder::Entry::LeadsOut: SayItLeadsOut(root, root / below); break;
                    case Files::Folder::Entry::Unreadable:
                        throw IoError(fmt::format("Cannot read {}: {}", (root / below).string(),
                                                  std::strerror(found.Error)));
                    case Files::Folder::Entry::Other:
                        // A folder is no file here; a pipe or a device in a file's place would
                        // otherwise leave the file missing without a word.
                        if (!found.File.IsFolder()) {
                            SayItIsNotUsed(root / below, NotAFile);
                        }
                        break;
                    case Files::Folder::Entry::Missing: break;
                }
                return false;
            });
    }
    if (!bytes) {
        throw IoError(fmt::format("There is no asset \"{}\".", address));
    }
    return std::move(*bytes);
}

std::vector<std::string> Assets::List(std::string_view folder) {
    const std::string base = fmt::format("{}{}", folder, folder.ends_with('/') ? "" : "/");
    const std::string_view path = BelowRoot(base);
    std::set<std::string> addresses;
    if (!path.empty() || base == Prefix) {
        for (const Files::Path& root : Roots()) {
            const bool withoutCode = IsContentOnly(root);
            for (const std::string& name : FilesBelow(root, path)) {
                // A file whose name no address can give (a control character in it, say) is
                // never read, and a list of addresses that quoted it would pass it on.
                std::string address = base + name;
                if (!BelowRoot(address).empty() && (!withoutCode || !IsCode(address))) {
                    addresses.insert(std::move(address));
                }
            }
        }
    }
    return {addresses.begin(), addresses.end()};
}

std::vector<std::string> Assets::WithLabel(std::string_view label) {
    std::set<std::string> addresses;
    for (const std::string& pattern : LabelPatterns(label)) {
        AddMatches(pattern, addresses);
    }
    return {addresses.begin(), addresses.end()};
}

void Assets::RegisterLoader(const std::type_info& type, Loader loader) {
    Loaders()[type] = std::move(loader);
}

std::shared_ptr<void> Assets::Load(const std::type_info& type, std::string_view address) {
    const Key key(type, address);
    auto& loaded = TheCatalogue().Loaded;
    if (const auto found = loaded.find(key); found != loaded.end()) {
        if (auto asset = found->second.lock()) {
            return asset;
        }
    }
    if (!Loaders().contains(type)) {
        throw InvalidOperationError(
            fmt::format("{}: no loader is registered for {}", address, Types::FullNameOf(type)));
    }
    auto asset = RunLoader(key);
    loaded[key] = asset;
    return asset;
}

std::shared_ptr<void> Assets::TryLoad(const std::type_info& type, std::string_view address,
                                      std::string* failure, std::exception_ptr* exception) {
    try {
        return Load(type, address);
    } catch (const Error& error) {
        if (Exists(address)) {
            Log::Exception(error);
        }
        if (failure) {
            *failure = error.what();
        }
        if (exception) {
            *exception = std::current_exception();
        }
        return nullptr;
    }
}

void Assets::Defer(std::function<void()> work) {
    TheCatalogue().Deferred.push_back(std::move(work));
}

void Assets::Update() {
    for (const auto& work : std::exchange(TheCatalogue().Deferred, {})) {
        Log::Guard(work);
    }
}

void Assets::Reset() {
    TheCatalogue() = {};
}

}  // namespace Platform
