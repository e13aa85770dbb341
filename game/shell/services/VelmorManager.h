#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/shell/kernel/MonoSingleton.h"
#include "platform/assets/Request.h"

namespace Platform {
class Light;
struct TextAsset;
}  // namespace Platform

namespace QELM::TarnWick {

/// Owns the one Lua state in which the menus run, and serves its `require` from files read at
/// start-up. It tells the scripts of every scene load, and loads assets for them.
class VelmorManager : public MonoSingleton<VelmorManager> {
public:
    using AssetCallback = std::function<void(Value asset)>;
    using InstanceCallback = std::function<void(SceneObject* instance)>;

    static void Describe(FieldTable<VelmorManager>& table);

    /// The state of the running service. Throws when there is none yet.
    static Lua::State& RequiredLuaEnv();

    Task Initialize(ProgressCallback progressCallback) override;
    float LoadingWeight() const override { return 35; }

    /// Null until the initialisation has made it.
    Lua::State* LuaEnv() const { return m_luaEnv.get(); }

    /// Runs the script of a page or a tool in the state of the running service, with the asset's
    /// name for the chunk's, and returns its first result. A template may come from a level pack
    /// and name any file, so only the game's own code is run; a text that Lua made is its own.
    static Lua::Ref RunScript(const Platform::TextAsset& script);

    void LuaRequire(const std::string& scriptName, const std::string& chunkName = "chunk");

    /// Calls GameMain.Start with the two functions.
    void LaunchLuaEntry(std::function<SceneObject*()> startLoadingPage,
                        InstanceCallback afterLoadingPage);

    /// Reads the two animation scripts again, then calls GameMain.ReloadAnimation.
    void ReloadLuaAnimation();

    Platform::Light* GetLight() const;

    // These two make the scene's terrain or weather component if it has none.
    TaskHandle LoadTerrain(std::string jsonPath);
    TaskHandle LoadWeather(int timeOfDay = 0, int weather = 0, bool hasRain = false,
                           bool hasSnow = false, bool hasCloud = false);

    // Tasks for the caller to start; one that fails calls no callback. An asset's kind follows
    // from its extension, and it stays loaded until it is released or resources are unloaded.
    Task LoadAsset(std::string path, AssetCallback callback);
    Task LoadSprite(std::string path, AssetCallback callback);
    Task Instantiate(std::string key, InstanceCallback callback, Transform* parent = nullptr,
                     bool instantiateInWorldSpace = false);

    void ReleaseAsset(const Value& asset);
    void ReleaseInstance(SceneObject& instance);

    /// Frees, by the next frame, every asset that neither the scene nor a script still uses.
    Platform::Request<bool> UnloadResources();

    /// Both come from the cryptographic source.
    std::string NewUuid() const;
    std::string NewPassword() const { return NewUuid(); }

    // The kernel's switches.
    bool IsPlayMusic() const;
    void SetIsPlayMusic(bool isOn);
    bool IsPlaySound() const;
    void SetIsPlaySound(bool isOn);

    /// The text of every Lua file, by address.
    std::map<std::string, std::string> m_luaFileDic;

protected:
    void OnDestroy() override;

private:
    Task PreLoadLuaFiles(ProgressCallback progressCallback);
    void InitLuaEnv();
    std::optional<std::string> CustomLoader(std::string& name) const;
    void SceneLoadedCallback();
    Task ReloadAnimationScripts();
    AssetCallback Keeping(AssetCallback callback);

    std::unique_ptr<Lua::State> m_luaEnv;
    std::vector<std::shared_ptr<void>> m_loadedAssets;
};

}  // namespace QELM::TarnWick
