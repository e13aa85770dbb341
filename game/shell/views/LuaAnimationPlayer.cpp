/*
 * Looks up a function by name on one of two Lua singletons and calls it with this component's
 * transform. Init stores the function together with its singleton, Play uses the pair, and OnStart
 * runs Init first if nobody has.
 */
#include "game/shell/views/LuaAnimationPlayer.h"

#include "game/shell/services/VelmorManager.h"

namespace QELM::TarnWick {

void LuaAnimationPlayer::Describe(FieldTable<LuaAnimationPlayer>& table) {
    table.Field("PlayOnEnabled", &LuaAnimationPlayer::PlayOnEnabled)
        .Field("CallerType", &LuaAnimationPlayer::CallerType)
        .Field("FunctionName", &LuaAnimationPlayer::FunctionName)
        .Method("Init", &LuaAnimationPlayer::Init)
        .Method("Play", &LuaAnimationPlayer::Play);
}

void LuaAnimationPlayer::Init() {
    const VelmorManager* manager = VelmorManager::Instance();
    // Without a state this is no error: m_isInit stays as it was, and a later Init can still
    // succeed.
    if (!manager || !manager->LuaEnv()) {
        return;
    }
    const char* singleton =
        CallerType == AniCallerType::AnimationDirector ? "AnimationDirector" : "AnimationDataBase";
    const Lua::Ref caller =
        manager->LuaEnv()->Run(fmt::format("return {}:GetInstance()", singleton));
    if (!caller.IsTable()) {
        throw Platform::InvalidCastError(fmt::format("The {} is not a Lua table", singleton));
    }
    const Lua::Ref function = caller[FunctionName];
    if (!function) {
        Log::Error("Can not find function: {}", FunctionName);
        return;
    }
    // Stored only after every check has passed, so a failed Init leaves an earlier pair in use.
    m_animationCall = function;
    m_caller = caller;
    m_isInit = true;
}

void LuaAnimationPlayer::Play() {
    if (m_isInit) {
        // The singleton goes first, as the self that a colon call in Lua would pass.
        m_animationCall(m_caller, GetTransform());
    }
}

void LuaAnimationPlayer::OnStart() {
    if (!PlayOnEnabled) {
        return;
    }
    if (!m_isInit) {
        Init();
    }
    Play();
}

}  // namespace QELM::TarnWick
