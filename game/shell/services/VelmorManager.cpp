/*
 * Starts the menus' Lua state, then serves the scripts with modules, assets and host services.
 * Initialize reads the files labelled "lua" into m_luaFileDic, builds the state and only then
 * requires Common.main, because CustomLoader answers a require from that map alone and never loads
 * a file itself. Scene loads and animation reloads go the other way, as calls on the scripts'
 * global GameMain. Boxed assets loaded here are held in m_loadedAssets until ReleaseAsset or
 * UnloadResources lets them go.
 */
#include "game/shell/services/VelmorManager.h"

#include "animation/weather/WeatherManager.h"
#include "engine/bridge/loading/LevelSource.h"
#include "engine/common/VexaUtil.h"
#include "game/shell/LuaCalls.h"
#include "game/shell/bindings/HostApi.h"
#include "game/shell/kernel/GameKernel.h"
#include "game/shell/records/PbModule.h"
#include "game/shell/services/AssetTasks.h"
#include "platform/net/Crypto.h"
#include "platform/render/Light.h"
#include "platform/scene/Scenes.h"
#include "terrain/TerrainIo.h"

namespace QELM::TarnWick {
namespace {

namespace Assets = Platform::Assets;
using Platform::TextAsset;

// In Lua's terms both are percentages. A pause of 200 lets memory grow to twice what was in use
// after the last collection before a new cycle starts, and a larger step multiplier makes each
// cycle finish sooner.
constexpr int CollectorPause = 200;
constexpr int CollectorStepMultiplier = 1000;

// These must be spelt exactly as CustomLoader builds its keys, since a reload stores the new text
// under them: requiring "Animation.AnimationDirector" looks up the second one.
constexpr const char* AnimationScripts[] = {
    "Assets/Bundles/Lua/Animation/AnimationDataBase.lua.txt",
    "Assets/Bundles/Lua/Animation/AnimationDirector.lua.txt"};

// The search goes by component type and ignores the name, which is used only for a new object. A
// component that sits on an object of another name is therefore found and reused.
template <typename T>
T& FindOrCreate(const char* objectName) {
    T* found = SceneObject::FindComponent<T>();
    return found ? *found : SceneObject::Create(objectName).AddComponent<T>();
}

}  // namespace

void VelmorManager::Describe(FieldTable<VelmorManager>& table) {
    using Self = VelmorManager;
    DescribeSingleton(table)
        .Method("LuaRequire",
                [](Self& self, std::string script, std::optional<std::string> chunkName) {
                    // Scripts may leave the chunk name out. The default is repeated here because a
                    // C++ default argument does not carry over to a bound method.
                    self.LuaRequire(script, chunkName.value_or("chunk"));
                })
        .Method("LaunchLuaEntry", &Self::LaunchLuaEntry)
        .Method("ReloadLuaAnimation", &Self::ReloadLuaAnimation)
        .Method("GetLight", &Self::GetLight)
        .Method("LoadTerrain", &Self::LoadTerrain)
        .Method("LoadWeather", &Self::LoadWeather)
        .Method("LoadAsset", &Self::LoadAsset)
        .Method("LoadSprite", &Self::LoadSprite)
        .Method("Instantiate", &Self::Instantiate)
        .Method("ReleaseAsset", &Self::ReleaseAsset)
        .Method("ReleaseInstance", &Self::ReleaseInstance)
        .Method("UnloadResources", [](Self& self) { return Value::Boxed(self.UnloadResources()); })
        .Method("NewUuid", &Self::NewUuid)
        .Method("NewPassword", &Self::NewPassword);
    table.Property("IsPlayMusic", &Self::IsPlayMusic, &Self::SetIsPlayMusic).NotCopied();
    table.Property("IsPlaySound", &Self::IsPlaySound, &Self::SetIsPlaySound).NotCopied();
    table.Field("m_luaFileDic", &Self::m_luaFileDic).NotCopied();
}

Lua::State& VelmorManager::RequiredLuaEnv() {
    Lua::State* state = Required().LuaEnv();
    if (!state) {
        throw Platform::NullReferenceError("The menus' Lua state has not been created");
    }
    return *state;
}

Lua::Ref VelmorManager::RunScript(const TextAsset& script) {
    // A text without an address did not come from an asset file and skips this test. The test
    // comes before the state is looked up, so a refused script is reported as such even when there
    // is no state yet.
    if (!script.Address.empty() && !Assets::IsCode(script.Address)) {
        throw Platform::InvalidOperationError(
            fmt::format("{} is not run: it is not one of the game's own scripts, which are the "
                        "only ones that the menus run",
                        script.Address));
    }
    return RequiredLuaEnv().Run(script.Text(), script.Name);
}

Task VelmorManager::Initialize(ProgressCallback progressCallback) {
    if (m_luaEnv) {
        throw Platform::InvalidOperationError("VelmorManager is already initialised");
    }
    VexaUtil::LogTiming("========> Start Load VelmorManager");
    // Registered before the state exists, so a scene may finish loading during the preload.
    // SceneLoadedCallback passes over such a load.
    Platform::Scenes::Loaded().Add(
        *this, [this](const std::string&, Platform::SceneLoadMode) { SceneLoadedCallback(); });
    // The preload fills the first half of the bar: its 0.9 is reported as 0.45 and its 1 as 0.5.
    // Capturing by reference works because progressCallback lives in this coroutine's frame, which
    // outlasts the awaited preload.
    Task preload = PreLoadLuaFiles([&](float progress) { progressCallback(progress * 0.5f); });
    co_await std::move(preload);

    VexaUtil::LogTiming("Start load lua env");
    InitLuaEnv();
    VexaUtil::LogTiming("Before requiring Common.main");
    LuaRequire("Common.main");
    VexaUtil::LogTiming("After requiring Common.main");
    progressCallback(1);
}

// Loads all the files in one request and pairs results with addresses by index, so the address
// list must keep its order until the loop is done. A file that fails is logged and left out, and
// start-up goes on; it is missed only when a script requires it.
Task VelmorManager::PreLoadLuaFiles(ProgressCallback progressCallback) {
    VexaUtil::LogTiming("Start load lua files");
    const std::vector<std::string> addresses = Assets::WithLabel("lua");
    auto request = Assets::LoadAllAsync<TextAsset>(addresses);
    co_await request;
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (const auto& file = request.Result()[i]) {
            m_luaFileDic.emplace(addresses[i], file->Bytes);
        } else {
            Log::Error("{} can not be found", addresses[i]);
        }
    }
    VexaUtil::LogTiming("Loaded lua files.");
    progressCallback(0.9f);
    // The map has its own copies of the texts, so the request can be dropped before the end is
    // reported.
    request = {};
    progressCallback(1);
}

// The host's functions, the pb module and the loader must all be in place before the first script
// runs, so Initialize calls this ahead of LuaRequire.
void VelmorManager::InitLuaEnv() {
    VexaUtil::LogTiming("Before new LuaEnv");
    m_luaEnv = std::make_unique<Lua::State>();
    m_luaEnv->TuneCollector(CollectorPause, CollectorStepMultiplier);
    OpenHostApi(*m_luaEnv);
    VexaUtil::LogTiming("After new LuaEnv");
    AddPbModule(*m_luaEnv);
    VexaUtil::LogTiming("After add built-in");
    m_luaEnv->AddModuleLoader([this](std::string& name) { return CustomLoader(name); });
    VexaUtil::LogTiming("After add loader");
}

// Turns a module name into an address and looks up its text: "Common.main" becomes
// "Assets/Bundles/Lua/Common/main.lua.txt". Every dot counts as a folder separator, so a file name
// with a dot of its own cannot be required. The name is rewritten in place, also when nothing is
// found.
std::optional<std::string> VelmorManager::CustomLoader(std::string& name) const {
    name = "Assets/Bundles/Lua/" + Platform::Text::Replace(name, ".", "/") + ".lua.txt";
    const auto found = m_luaFileDic.find(name);
    if (found == m_luaFileDic.end()) {
        Log::Warning("{} can not be found", name);
        return std::nullopt;
    }
    return found->second;
}

// The state is still open here, as it closes only with the members, so the level source can let go
// of its table in time.
void VelmorManager::OnDestroy() {
    // Its data context is a table of this state.
    Engine::OverridingLevelSource.reset();
}

void VelmorManager::LuaRequire(const std::string& scriptName, const std::string& chunkName) {
    // The script's name goes in as the chunk's argument and not as part of its source, so it needs
    // no quoting. As with any require, a module that is already loaded is not run again.
    RequiredLuaEnv().Compile("require(...)", chunkName)(scriptName);
}

void VelmorManager::LaunchLuaEntry(std::function<SceneObject*()> startLoadingPage,
                                   InstanceCallback afterLoadingPage) {
    // Looks the global up at the time of the call, so the scripts that set GameMain must have run
    // first.
    const Lua::Ref gameMain = RequiredLuaEnv().Run("return GameMain");
    RequiredFunction(gameMain, "GameMain", "Start")(startLoadingPage, afterLoadingPage);
}

void VelmorManager::SceneLoadedCallback() {
    if (m_luaEnv) {
        m_luaEnv->Run("GameMain.OnLevelWasLoaded()");
    }
}

void VelmorManager::ReloadLuaAnimation() {
    StartTask(ReloadAnimationScripts());
}

// Only refreshes the texts in the map; modules that Lua has already loaded stay as they are until
// GameMain.ReloadAnimation acts on them. That call comes after both files have been awaited, and
// it is made even if one was not found, in which case the old text stays.
Task VelmorManager::ReloadAnimationScripts() {
    for (const char* address : AnimationScripts) {
        const auto request = Assets::LoadAsync<TextAsset>(address);
        co_await request;
        if (request.Result()) {
            // Assignment replaces the text from start-up, where the preload's emplace would have
            // kept it.
            m_luaFileDic[address] = request.Result()->Bytes;
        } else {
            Log::Error("{} can not be found", address);
        }
    }
    RequiredLuaEnv().Run("GameMain.ReloadAnimation()");
}

Platform::Light* VelmorManager::GetLight() const {
    return SceneObject::FindComponent<Platform::Light>();
}

TaskHandle VelmorManager::LoadTerrain(std::string jsonPath) {
    auto& terrain = FindOrCreate<Engine::TerrainIo>("Terrain");
    return terrain.LoadFileWithCoroutine(std::move(jsonPath), true);
}

TaskHandle VelmorManager::LoadWeather(int timeOfDay, int weather, bool hasRain, bool hasSnow,
                                      bool hasCloud) {
    auto& manager = FindOrCreate<QM_WeatherSystem::WeatherManager>("Weather");
    return StartTask(AssetTasks::WhileAlive(
        manager, manager.LoadDataAndInit(timeOfDay, weather, hasRain, hasSnow, hasCloud)));
}

Task VelmorManager::LoadAsset(std::string path, AssetCallback callback) {
    return AssetTasks::Load(std::move(path), Keeping(std::move(callback)));
}

Task VelmorManager::LoadSprite(std::string path, AssetCallback callback) {
    return AssetTasks::LoadSprite(std::move(path), Keeping(std::move(callback)));
}

// Wraps the callback so that a boxed asset is added to m_loadedAssets before the caller sees it.
// LoadAsset and LoadSprite are plain functions that return a task, so a missing callback throws at
// the call itself and not when the task is run.
VelmorManager::AssetCallback VelmorManager::Keeping(AssetCallback callback) {
    if (!callback) {
        throw Platform::ArgumentError("Loading an asset takes a callback", "callback");
    }
    return [self = Handle(this), callback = std::move(callback)](const Value& asset) {
        // Only a box carries shared ownership that can be held. Other kinds of value go straight
        // to the callback.
        if (asset.Is(Value::Kind::Box)) {
            self->m_loadedAssets.push_back(asset.AsBox().Data);
        }
        callback(asset);
    };
}

Task VelmorManager::Instantiate(std::string key, InstanceCallback callback, Transform* parent,
                                bool instantiateInWorldSpace) {
    // An empty optional means that no parent was asked for, which stays distinct from a handle
    // whose object has gone before the task uses it.
    const auto below = parent ? std::optional(Handle(parent)) : std::nullopt;
    return AssetTasks::Instantiate(std::move(key), std::move(callback), below,
                                   instantiateInWorldSpace);
}

void VelmorManager::ReleaseAsset(const Value& asset) {
    if (asset.Is(Value::Kind::Box)) {
        // Removes every entry for this asset, so one call undoes several loads that gave the same
        // pointer.
        std::erase(m_loadedAssets, asset.AsBox().Data);
    }
}

void VelmorManager::ReleaseInstance(SceneObject& instance) {
    Log::Info("Release gameobject {}", instance.Name());
    Platform::Destroy(instance);
}

// Drops the service's own holds at once but leaves the Lua collection to a deferred step. Assets
// that scripts no longer use are let go only when that collection runs, so the caller should wait
// for the request.
Platform::Request<bool> VelmorManager::UnloadResources() {
    m_loadedAssets.clear();
    const Platform::Request<bool> request;
    Assets::Defer([self = Handle(this), request] {
        // The service may be destroyed before the deferred step runs. The request is completed
        // even then, so that nobody waits for it forever.
        if (self && self->m_luaEnv) {
            self->m_luaEnv->CollectGarbage();
        }
        request.Complete(true);
    });
    return request;
}

std::string VelmorManager::NewUuid() const {
    std::string bytes = Platform::Net::RandomBytes(16);
    // The version and variant bits of a random GUID.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10: 0xFF gives 0xBF and 0x00 gives 0x80. The first hex digit of this
    // byte is therefore 8, 9, a or b.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    // The bytes must be read as unsigned: where char is signed, 0xAB would be formatted as a
    // negative number and not as "ab".
    for (const unsigned char byte : bytes) {
        text += fmt::format("{:02x}", byte);
    }
    // The places are positions in the finished text and must be filled in ascending order, since
    // each dash shifts what follows. The 32 digits become 36 characters in groups of 8, 4, 4, 4
    // and 12.
    for (const size_t place : {8, 13, 18, 23}) {
        text.insert(place, 1, '-');
    }
    return text;
}

bool VelmorManager::IsPlayMusic() const {
    return GameKernel::Required().IsPlayMusic();
}

void VelmorManager::SetIsPlayMusic(bool isOn) {
    GameKernel::Required().SetIsPlayMusic(isOn);
}

bool VelmorManager::IsPlaySound() const {
    return GameKernel::Required().IsPlaySound();
}

void VelmorManager::SetIsPlaySound(bool isOn) {
    GameKernel::Required().SetIsPlaySound(isOn);
}

}  // namespace QELM::TarnWick
