/*
 * Enters a frame in the system's lookup under its key, and takes it out again.
 */
#include "engine/simulation/ui/UiFrame.h"

#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

void UiFrame::InitFrame(UiStateSystem& system) {
    system.Register(m_key, *this);
}

void UiFrame::RemoveFrame(UiStateSystem& system) {
    system.Unregister(m_key);
}

}  // namespace QELM::Engine
