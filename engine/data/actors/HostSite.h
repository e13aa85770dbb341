#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/common/Types.h"
#include "qelm/engine/actor.pb.h"
#include "schema/records/Maps.h"

namespace QELM::Engine {

enum class HostSiteType { Offset, Attachment };

/// A named place on an actor at which other models are put.
struct HostSite {
    using Map = std::map<std::string, HostSite, std::less<>>;

    static HostSite FromProto(const Proto::HostSite& record);
    /// From the entries of an actor's `host_sites`.
    static Map FromProtos(const std::vector<Records::KeyedRecord<Proto::HostSite>>& records);

    /// Where the site is, given where its actor is. The outputs may be the inputs' variables.
    void CalculatePosition(FVector inputPosition, FQuaternion inputRotation,
                           FVector& outputPosition, FQuaternion& outputRotation) const;

    HostSiteType Type = HostSiteType::Offset;
    /// In the actor's own frame: (right, up, forward).
    FVector Offset{};
    int AttachmentId = 0;
};

}  // namespace QELM::Engine
