/*
 * Loads assets and makes scene objects as coroutines that hand their result to a callback. Load
 * picks the asset type from the address, and LoadAs waits for the request and wraps the result in
 * a Value that needs no C++ type at the call site. Strings and callbacks are taken by value, so
 * they live in the coroutine and outlast each wait.
 */
#include "game/shell/services/AssetTasks.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"
#include "platform/ui/Sprite.h"

namespace QELM::TarnWick::AssetTasks {
namespace {

template <typename T>
Task LoadAs(std::string address, std::function<void(Value)> loaded) {
    const auto request = Platform::Assets::LoadAsync<T>(address);
    co_await request;
    if (!request.Result()) {
        Log::Warning(request.Failure());
    } else if constexpr (std::is_same_v<T, Platform::Template>) {
        // A template is handed over as its root object; other assets are boxed with their type and
        // a share in them.
        loaded(Value(&request.Result()->Root()));
    } else {
        loaded(Value(Value::Box{&typeid(T), request.Result()}));
    }
}

constexpr struct {
    std::string_view Extension;
    Task (*Load)(std::string, std::function<void(Value)>);
} Kinds[] = {{".prefab", LoadAs<Platform::Template>},
             {".png", LoadAs<Platform::Texture>},
             {".mat", LoadAs<Platform::Material>},
             {".ogg", LoadAs<Platform::AudioClip>},
             {".wav", LoadAs<Platform::AudioClip>}};

}  // namespace

Task Load(std::string address, std::function<void(Value)> loaded) {
    for (const auto& kind : Kinds) {
        // The comparison respects case, so an address that ends in ".PNG" is loaded as text.
        if (address.ends_with(kind.Extension)) {
            return kind.Load(std::move(address), std::move(loaded));
        }
    }
    return LoadAs<Platform::TextAsset>(std::move(address), std::move(loaded));
}

Task LoadSprite(std::string address, std::function<void(Value)> loaded) {
    return LoadAs<Ui::Sprite>(std::move(address), std::move(loaded));
}

Task Instantiate(std::string address, std::function<void(SceneObject*)> made,
                 std::optional<Handle<Transform>> parent, bool keepWorldPlacement) {
    // No parent at all is allowed and gives an object without one; only a parent that was given
    // and has since gone stops the task.
    if (parent && !*parent) {
        co_return;
    }
    const auto request =
        Platform::InstantiateAsync(address, parent ? parent->Get() : nullptr, keepWorldPlacement);
    co_await request;
    if (made && request.Result()) {
        made(request.Result());
    }
}

Task WhileAlive(Handle<Component> subject, Task task) {
    // The subject is tested before every step, so the task is not resumed once the subject has
    // gone. It advances by at most one step a frame.
    while (subject && task.Step()) {
        co_await Platform::NextFrame();
    }
}

}  // namespace QELM::TarnWick::AssetTasks
