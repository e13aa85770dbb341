#pragma once

#include <string>

#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// Has one of the scripts' named animations played on its own transform.
class LuaAnimationPlayer : public Component {
public:
    /// The Lua singleton that has the function.
    enum class AniCallerType { AnimationDataBase, AnimationDirector };

    static void Describe(FieldTable<LuaAnimationPlayer>& table);

    /// Looks the function up. Until that has succeeded, Play does nothing.
    void Init();
    void Play();

    /// Plays when the component starts, not each time that it is enabled.
    bool PlayOnEnabled = true;
    AniCallerType CallerType = AniCallerType::AnimationDirector;
    std::string FunctionName;

protected:
    void OnStart() override;

private:
    Lua::Ref m_animationCall;
    Lua::Ref m_caller;
    bool m_isInit = false;
};

}  // namespace QELM::TarnWick
