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

/// What the chunk returns, or "error: " and the text of the ScriptError that it ends in.
inline std::string ResultOrError(State& lua, const std::string& source) {
    try {
        return lua.Run(source, "case").As<std::string>();
    } catch (const ScriptError& error) {
        return std::string("error: ") + error.what();
    }
}

/// The library's own functions, in a state that is no sandbox, are the reference for ours: each
/// case, made into a chunk by `chunk`, must end the same way in both.
template <typename Cases, typename Chunk>
void ExpectTheLibrarysOutcomes(const Cases& cases, Chunk chunk) {
    State library;
    State sandbox(State::Libraries::Sandbox);
    for (const auto& c : cases) {
        EXPECT_EQ(ResultOrError(sandbox, chunk(c)), ResultOrError(library, chunk(c))) << c;
    }
}

}  // namespace Platform::Lua
