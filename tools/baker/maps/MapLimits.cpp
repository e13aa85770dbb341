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
