#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/actor.pb.h"

namespace QELM::Engine::Presentation {

// Each of these is the only component of its entity. An id is the actor's own number for the
// timer's name, and several running timers may share it.

/// A running timer. Times are seconds of game time.
struct ActorTimerComponent {
    /// The key of the actor's scope.
    Entity Scope;
    Entity Actor;
    int Id = 0;
    /// 1 or 0.
    int Repeat = 0;
    FP Duration;
    /// Since the start, or the last firing.
    FP Progress;

    static ActorTimerComponent FromProto(Entity scope, Entity actor, int id,
                                         const Proto::ActorAction::CreateTimer& record) {
        return {scope, actor, id, record.repeat() ? 1 : 0, record.duration()};
    }
};

/// A firing that the actor has yet to hear of.
struct ActorTimerEventComponent {
    Entity Scope;
    Entity Actor;
    int Id = 0;
};

/// A request to cancel an actor's timers of one id.
struct ActorTimerCommandComponent {
    Entity Actor;
    int Id = 0;
};

}  // namespace QELM::Engine::Presentation
