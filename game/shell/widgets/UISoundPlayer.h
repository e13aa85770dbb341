#pragma once

#include "game/shell/Names.h"
#include "platform/audio/AudioSource.h"

namespace QELM::TarnWick {

/// A sound for widgets' events to play, unless the player has switched sound off.
class UISoundPlayer : public Component {
public:
    static void Describe(FieldTable<UISoundPlayer>& table);

    void Play();

    Handle<Platform::AudioSource> Source;
};

}  // namespace QELM::TarnWick
