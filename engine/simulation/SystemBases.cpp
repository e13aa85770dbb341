/*
 * Gets the actor event sink by its own lookup, not as an existing system.
 */
#include "engine/simulation/SystemBases.h"

#include "engine/simulation/hooks/ActorEventSink.h"

namespace QELM::Engine {

void ComponentSystemWithInitializer::FetchOne(ActorEventSink*& field) const {
    field = &ActorEventSink::Of(GetWorld());
}

}  // namespace QELM::Engine
