/*
 * Turns site records into offsets in the actor's frame, then turns an actor's pose into the pose
 * of a site on it.
 */
#include "engine/data/actors/HostSite.h"

namespace QELM::Engine {

HostSite HostSite::FromProto(const Proto::HostSite& record) {
    const auto kind = record.oneof_host_site_type_case();
    switch (kind) {
        case Proto::HostSite::kOffset: {
            const auto& offset = record.offset();
            return {.Offset = {offset.right(), offset.up(), offset.forward()}};
        }
        // A record with no type set gives the default site, an offset of zero, which lies at the
        // actor's own position.
        case Proto::HostSite::ONEOF_HOST_SITE_TYPE_NOT_SET: return {};
    }
    throw Platform::ArgumentOutOfRangeError(
        fmt::format("Unhandled host site type: {}", static_cast<int>(kind)));
}

HostSite::Map HostSite::FromProtos(
    const std::vector<Records::KeyedRecord<Proto::HostSite>>& records) {
    Map sites;
    for (const auto& [name, record] : records) {
        sites.emplace(name, FromProto(record));
    }
    return sites;
}

void HostSite::CalculatePosition(FVector inputPosition, FQuaternion inputRotation,
                                 FVector& outputPosition, FQuaternion& outputRotation) const {
    // The offset turns with the actor before it is added: at (5, 0, 1), unrotated, an offset of
    // (0, 2, 0) gives (5, 2, 1).
    outputPosition =
        Type == HostSiteType::Offset ? inputPosition + inputRotation * Offset : inputPosition;
    outputRotation = inputRotation;
}

}  // namespace QELM::Engine
