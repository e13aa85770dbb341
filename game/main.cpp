#include <fmt/format.h>

#include "game/app/GameRun.h"
#include "game/app/Options.h"
#include "platform/core/Process.h"
#include "platform/core/Terminal.h"

int main(int argc, char** argv) {
    Platform::Process::RestartWithHugePageHeap(argv);
    using namespace QELM::TarnWick;
    try {
        const auto parsed = ParseOptions(argc, argv);
        const auto* options = std::get_if<Options>(&parsed);
        return static_cast<int>(options ? GameRun(*options).Play() : std::get<ExitStatus>(parsed));
    } catch (const std::exception& error) {
        Platform::Terminal::Error(fmt::format("tarnwick: {}", error.what()));
        return static_cast<int>(ExitStatus::Failed);
    }
}
