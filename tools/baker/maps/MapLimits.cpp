#include "tools/baker/maps/MapLimits.h"

namespace Baker::Limits {

void CheckLimits(const MapSource& source) {
    const size_t rows = source.Ground.size();
    const size_t columns = rows > 0 ? source.Ground[0].size() : 0;
    if (std::max(rows, columns) > static_cast<size_t>(MostPointsOnASide)) {
        Refuse(
            "Ground is {} points wide and {} rows high, but a map is at most {} points on a side",
            columns, rows, MostPointsOnASide);
    }
    for (const auto& [name, kind] : source.Legend) {
        // The negation also catches a height that read as infinite.
        if (!(std::abs(kind.Height) <= HighestGround)) {
            Refuse("Legend \"{}\" has the Height {}, but ground lies between -{} and {}", name,
                   kind.Height, HighestGround, HighestGround);
        }
    }
    for (const auto& [name, rule] : source.Scatters) {
        if (!(rule.Tries <= MostTries)) {
            Refuse("Scatters \"{}\" has {} Tries, but a point takes at most {}", name, rule.Tries,
                   MostTries);
        }
        if (!(std::max(std::abs(rule.Scale.x), std::abs(rule.Scale.y)) <= MostPropScale)) {
            Refuse("Scatters \"{}\" has the Scale [{}, {}], but a prop's lies between -{} and {}",
                   name, rule.Scale.x, rule.Scale.y, MostPropScale, MostPropScale);
        }
    }
    for (const auto& [name, kind] : source.PropKinds) {
        if (!(std::abs(kind.Radius) <= MostPropRadius)) {
            Refuse("PropKinds \"{}\" has the Radius {}, but a prop's lies between -{} and {}", name,
                   kind.Radius, MostPropRadius, MostPropRadius);
        }
    }
    for (const Placement& prop : source.Props) {
        if (!(std::abs(prop.Scale) <= MostPropScale)) {
            Refuse("Props: \"{}\" has the Scale {}, but a prop's lies between -{} and {}",
                   prop.Name, prop.Scale, MostPropScale, MostPropScale);
        }
    }
    size_t roadPoints = 0;
    for (const Polyline& road : source.Roads) {
        roadPoints += road.size();
    }
    if (roadPoints > MostRoadPoints) {
        Refuse("Roads have {} points together, but a map's have at most {}", roadPoints,
               MostRoadPoints);
    }
    size_t lanePoints = 0;
    for (const auto& [name, lane] : source.Lanes) {
        lanePoints += lane.size();
    }
    if (lanePoints > MostLanePoints) {
        Refuse("Lanes have {} points together, but a map's have at most {}", lanePoints,
               MostLanePoints);
    }
    if (source.TileSets.size() > MostTileSets) {
        Refuse("TileSets has {} entries, but a map has at most {}", source.TileSets.size(),
               MostTileSets);
    }
    if (source.Water.size() > MostWaterBodies) {
        Refuse("Water has {} bodies, but a map has at most {}", source.Water.size(),
               MostWaterBodies);
    }
    if (source.Props.size() > MostProps) {
        Refuse("Props has {} entries, but a map holds at most {} props", source.Props.size(),
               MostProps);
    }
}

}  // namespace Baker::Limits
