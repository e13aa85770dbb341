#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/assets/Request.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Files.h"
#include "platform/core/Folder.h"
#include "platform/core/Json.h"

namespace Platform {

/// What a loader is given. An address may end in "#part" to pick one thing out of its file.
struct AssetSource {
    std::string Address;
    /// The file's name without its folder and last extension.
    std::string Name;
    std::string Part;
    std::string Bytes;

    Json ReadJson() const;
};

/// Lets fields name assets by address.
class AssetResolver : public Resolver {
public:
    std::shared_ptr<void> LoadAsset(const std::string& address,
                                    const std::type_info& wanted) const override;
};

/// The asset catalogue. The address "Assets/X" is the file X in the first root that has one, and no
/// address leads out of a root. An asset is shared by all who load it and freed with the last of
/// them. Main thread only.
namespace Assets {

template <typename T>
using Callback = std::function<void(const std::shared_ptr<T>& asset)>;
template <typename T>
using BatchCallback = std::function<void(const std::string& address, const std::shared_ptr<T>&)>;
using Loader = std::function<std::shared_ptr<void>(const AssetSource&)>;

/// What a root may supply.
enum class RootUse {
    Everything,
    /// Everything but the game's own code (see IsCode): for a folder that comes from someone else,
    /// which may add and replace a level's content but cannot change what the game runs.
    ContentOnly,
};

/// To begin with, the checkout's assets and then the generated ones.
const std::vector<Files::Path>& Roots();

/// Adds a root that is searched before all others. One that is not the game's own is opened now
/// and read from then on as a Files::Folder: what is later put in its place changes nothing.
void PushRoot(Files::Path root, RootUse use = RootUse::Everything);

/// The same for a folder that the caller opened and listed once: it is read through `opened`,
/// and what a list of addresses finds in it is what `listing` holds (all of it, or a null for a
/// listing anew each time). The links in it that lead out are said now, once each.
void PushRoot(Files::Path root, std::shared_ptr<const Files::Folder> opened,
              std::shared_ptr<const Files::Listing> listing, RootUse use);

/// Whether the address is part of the game's own code: "Assets/Labels.json" itself, and whatever
/// it gives the label "code". Both are taken only from roots that may supply code.
bool IsCode(std::string_view address);

/// The files of a root that are code, as addresses, sorted: what a content-only root holds in
/// vain.
std::vector<std::string> CodeIn(const Files::Path& root);

/// The file behind an address. A content-only root is passed over for code, and any root laid over
/// the game's own for a file that leads out of it through a link or is no regular file (a pipe, a
/// device, a socket), which is logged once as an error; a folder there is passed over in silence.
std::optional<Files::Path> Locate(std::string_view address);
bool Exists(std::string_view address);

/// The most that is read of a sound's file: a few minutes of music. Any other file, be it data, a
/// script, a map, a picture, a font or a model, is read up to Files::LargestFile.
inline constexpr uint64_t LargestSound = uint64_t{64} << 20;

/// The bound that fits the file behind the address or file name, by its extension.
uint64_t LargestFileFor(std::string_view name);

/// The file that Locate finds, opened once: what decides that it is the one (within its root, a
/// regular file) is what is read. Throws an IoError when there is no such asset, and a
/// TooLargeError when its file is larger than `LargestFileFor` allows.
std::string ReadBytes(std::string_view address);

/// The addresses below a folder such as "Assets/Levels", from all roots, sorted; code only from the
/// roots that may supply it. A file whose name makes no address is left out.
std::vector<std::string> List(std::string_view folder);

/// The addresses that carry a label, sorted. "Assets/Labels.json" gives each label a list of
/// addresses, in which one "*" stands for any text: {"lua": ["Assets/Bundles/Lua/*.lua.txt"]}.
std::vector<std::string> WithLabel(std::string_view label);

void RegisterLoader(const std::type_info& type, Loader loader);
std::shared_ptr<void> Load(const std::type_info& type, std::string_view address);

/// Says how to make a T from a file: `loader` takes an AssetSource and returns a shared_ptr<T>, or
/// throws. TextAsset and Json come with the catalogue.
template <typename T, typename Function>
void RegisterLoader(Function loader) {
    RegisterLoader(typeid(T), [loader](const AssetSource& source) -> std::shared_ptr<void> {
        return std::const_pointer_cast<T>(std::shared_ptr<const T>(loader(source)));
    });
}

/// For a class with a field table, whose file is one JSON record of its fields.
template <typename T>
void RegisterRecordLoader() {
    RegisterLoader<T>([](const AssetSource& source) {
        const auto asset = std::make_shared<T>();
        TypeOf<T>().Read(Value::FromJson(source.ReadJson()), asset.get(), AssetResolver());
        return asset;
    });
}

/// Loads at once. Throws an error that names the address when it is missing or malformed.
template <typename T>
std::shared_ptr<T> Load(std::string_view address) {
    return std::static_pointer_cast<T>(Load(typeid(T), address));
}

/// Null on failure, with the reason in `failure` and what was thrown in `exception`. A malformed
/// asset is logged too; a missing one is the caller's to report.
std::shared_ptr<void> TryLoad(const std::type_info& type, std::string_view address,
                              std::string* failure = nullptr,
                              std::exception_ptr* exception = nullptr);

template <typename T>
std::shared_ptr<T> TryLoad(std::string_view address, std::string* failure = nullptr,
                           std::exception_ptr* exception = nullptr) {
    return std::static_pointer_cast<T>(TryLoad(typeid(T), address, failure, exception));
}

/// Runs `work` at the start of the next frame, after the work queued before it.
void Defer(std::function<void()> work);

/// Loads at the start of the next frame, then calls `done`, with null on failure. The callback
/// runs even if whoever asked is gone by then: capture a Handle, or await the request instead.
template <typename T>
Request<std::shared_ptr<T>> LoadAsync(std::string address, Callback<T> done = {}) {
    const Request<std::shared_ptr<T>> request;
    Defer([=] {
        std::string failure;
        std::exception_ptr exception;
        const auto asset = TryLoad<T>(address, &failure, &exception);
        request.Complete(asset, failure, exception);
        if (done) {
            done(asset);
        }
    });
    return request;
}

/// The same for many. `each` is called once an address, in order, and the result is in that order
/// too, with null for what failed.
template <typename T>
Request<std::vector<std::shared_ptr<T>>> LoadAllAsync(std::vector<std::string> addresses,
                                                      BatchCallback<T> each = {}) {
    const Request<std::vector<std::shared_ptr<T>>> request;
    const auto assets = std::make_shared<std::vector<std::shared_ptr<T>>>();
    const auto failure = std::make_shared<std::string>();
    for (const std::string& address : addresses) {
        Defer([=] {
            assets->push_back(TryLoad<T>(address, failure.get()));
            if (each) {
                each(address, assets->back());
            }
        });
    }
    Defer([=] { request.Complete(std::move(*assets), *failure); });
    return request;
}

/// Does the deferred work. The frame loop calls it.
void Update();

/// Forgets added roots, loaded assets and deferred work. Loaders stay.
void Reset();

}  // namespace Assets
}  // namespace Platform
