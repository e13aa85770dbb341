/*
 * Holds a map description against fixed bounds and throws through Refuse at the first one broken,
 * so a description with several excesses reports one of them. Single values of the legend,
 * scatters, props and road come before the totals of whole lists. The source is only read, and
 * what passes here may still be refused later, when the ground is shaped or props are strewn.
 */
#include "tools/baker/maps/MapLimits.h"

namespace Baker::Limits {

void CheckLimits(const MapSource& source) {
    const size_t rows = source.Ground.size();
    // Only the first row is measured. An empty Ground and rows of unequal length pass here, and
    // CheckRows refuses them when ShapeGround starts the map.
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
        // With 2 tile sets, 0 to 2 pass, where 0 stands for a point without one. The signed index
        // and the unsigned size are compared by value, with no conversion between them.
        if (kind.TileSet < 0 || std::cmp_greater(kind.TileSet, source.TileSets.size())) {
            Refuse("Legend \"{}\" has the TileSet {}, but TileSets has {} entries, counted from 1",
                   name, kind.TileSet, source.TileSets.size());
        }
        for (const int layer : kind.Layers) {
            if (layer < 0 || layer >= QM::TerrainData::LayerCount) {
                Refuse("Legend \"{}\" has the layer {} in Layers, but the layers are 0 to {}", name,
                       layer, QM::TerrainData::LayerCount - 1);
            }
        }
    }
    for (const auto& [name, rule] : source.Scatters) {
        // A comparison with NaN is false, so the negation refuses one here, and the plain test for
        // less than 0 below need not.
        if (!(rule.Tries <= MostTries)) {
            Refuse("Scatters \"{}\" has {} Tries, but a point takes at most {}", name, rule.Tries,
                   MostTries);
        }
        if (rule.Tries < 0) {
            Refuse("Scatters \"{}\" has {} Tries, but a point takes none or more", name,
                   rule.Tries);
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
        // RadiusOf multiplies this by the kind's Radius, so the two bounds together keep a listed
        // prop's radius within 4 * 8 = 32.
        if (!(std::abs(prop.Scale) <= MostPropScale)) {
            Refuse("Props: \"{}\" has the Scale {}, but a prop's lies between -{} and {}",
                   prop.Name, prop.Scale, MostPropScale, MostPropScale);
        }
    }
    if (!(source.Road.Width > 0 && source.Road.Width <= WidestRoad)) {
        Refuse("Road has the Width {}, but a road is more than 0 and at most {} wide",
               source.Road.Width, WidestRoad);
    }
    // The bound is on the sum: two roads of 600 points each are refused at 1200, though either
    // alone would pass.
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
    // Counts the listed props alone. Strewn ones are not known yet, and CheckPropCount counts them
    // in as they are set down.
    if (source.Props.size() > MostProps) {
        Refuse("Props has {} entries, but a map holds at most {} props", source.Props.size(),
               MostProps);
    }
}

}  // namespace Baker::Limits
