/*
 * Plays one audio source on request, subject to the kernel's sound setting.
 */
#include "game/shell/widgets/UISoundPlayer.h"

#include "game/shell/kernel/GameKernel.h"

namespace QELM::TarnWick {

void UISoundPlayer::Describe(FieldTable<UISoundPlayer>& table) {
    table.Field("Source", &UISoundPlayer::Source).Method("Play", &UISoundPlayer::Play);
}

void UISoundPlayer::Play() {
    const GameKernel* kernel = GameKernel::Instance();
    // Without a kernel the sound plays. The setting is tested before Source, so a missing Source
    // raises its error only while sound is on.
    if (kernel && !kernel->IsPlaySound()) {
        return;
    }
    if (!Source) {
        throw Platform::NullReferenceError(
            fmt::format("The UISoundPlayer of \"{}\" has no Source", Owner().Path()));
    }
    Source->Play();
}

}  // namespace QELM::TarnWick
