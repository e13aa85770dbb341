#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/lua/State.h"

namespace Platform::Lua {

/// What `tostring` makes of the expression.
inline std::string Evaluate(State& lua, const std::string& expression) {
    return lua.Run("return tostring((" + expression + "))").As<std::string>();
}

/// The text of the ScriptError that the chunk ends in, or "no error".
inline std::string ErrorOf(State& lua, std::string_view source) {
    try {
        lua.Run(source);
        return "no error";
    } catch (const ScriptError& error) {
        return error.what();
    }
}

}  // namespace Platform::Lua
