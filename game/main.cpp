#include <fmt/format.h>

#include "game/app/GameRun.h"
#include "game/app/Options.h"
#include "platform/core/Process.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Terminal.h"

namespace {

/// Before the libraries and the program set themselves up, which takes a while, so that a stop
/// from the first moment is heard and the run still leaves its report. The launcher holds a signal
/// back from its first instruction for the game that it becomes, which hears it here. Before
/// anything is opened, too, so that no file that the game writes takes the number of a closed
/// standard output.
void Prepare() {
    Platform::Process::KeepStandardDescriptorsOpen();
    Platform::StopSignal::Watch();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const PrepareFromTheStart)() = &Prepare;

}  // namespace

int main(int argc, char** argv) {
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
