#pragma once

namespace QM_AnimationSystem {

/// Makes the three managers, the misc animations and their asset kinds known to files, and the
/// renderer's with them. Call it before any is loaded; calling it again does no harm.
void RegisterAnimationTypes();

}  // namespace QM_AnimationSystem
