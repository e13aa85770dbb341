/*
 * Sets down a map's props, first the listed ones and then those strewn round each grid point whose
 * legend entry names a scatter, and packs them for the terrain file. A prop's kind travels as a
 * number, its position in source.PropKinds, so that container must stay the same from PlaceProps
 * to WrapProps and KindOf. Heights come from rays cast into the physics world, so the ground has
 * to be in it before PlaceProps runs.
 */
#include "tools/baker/maps/MapProps.h"

#include "platform/geometry/Random.h"
#include "platform/physics/Physics.h"
#include "tools/baker/maps/MapGround.h"
#include "tools/baker/maps/MapLimits.h"
#include "tools/baker/maps/MapRoads.h"

namespace Baker {
namespace {

namespace Data = QM::TerrainData;
using Platform::Vector2;
using TileSystem::PropPlacementControl;

/// Room that strewn props leave round a unit, and beside a road for its rounded corners.
constexpr float UnitClearance = 0.85f;
constexpr float RoadClearance = 0.3f;

/// How much the ground under a strewn prop may rise and fall.
constexpr float Unevenness = 0.08f;

// The ray starts at 100, well above the 16 that CheckLimits allows a legend's ground, and a miss
// gives no height.
std::optional<float> GroundHeight(const Vector2& point) {
    constexpr float AboveAll = 100;
    const auto hit =
        Platform::CastRay({Platform::FromGround(point, AboveAll), Platform::Direction::Down});
    return hit ? std::optional(hit->Point.y) : std::nullopt;
}

float RadiusOf(const MapSource& source, const Placement& prop) {
    return EntryOf(source.PropKinds, prop.Name, "PropKinds").Radius * prop.Scale;
}

void Place(const MapSource& source, const Placement& prop, PropPlacementControl& props) {
    const float radius = RadiusOf(source, prop);
    // With the kinds Bush, Rock and Tree in that order, Rock gets 1. The name must be a key, since
    // find would otherwise yield the end and a number past the last kind.
    const auto id = std::distance(source.PropKinds.begin(), source.PropKinds.find(prop.Name));
    const float height = prop.Afloat ? 0 : GroundHeight(prop.At).value_or(0);
    const Platform::Matrix4 matrix =
        Platform::Compose(Platform::FromGround(prop.At, height), Platform::Euler(0, prop.Turn, 0),
                          Platform::Vector3(prop.Scale));
    props.ImportPlacement(static_cast<int>(id), matrix, Vector2(radius));
}

// Compares four points round the center with the center itself: beside a middle of 1.00, a side at
// 1.05 passes and one at 1.10 does not. No ground at the center fails, while a side without ground
// counts as level.
bool IsLevel(const Vector2& center, float radius) {
    const std::optional<float> middle = GroundHeight(center);
    const Vector2 around[] = {{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius}};
    return middle && std::ranges::all_of(around, [&](const Vector2& offset) {
               return std::abs(GroundHeight(center + offset).value_or(*middle) - *middle) <
                      Unevenness;
           });
}

bool HasRoom(const MapSource& source, const Placement& prop, PropPlacementControl& props) {
    const float radius = RadiusOf(source, prop);
    const auto isNear = [&](const Placement& unit) {
        return Platform::Distance(unit.At, prop.At) < UnitClearance + radius;
    };
    // On a road 1.6 wide, a prop of radius 0.5 must be more than 0.8 + 0.3 + 0.5 = 1.6 from it.
    // The rays of IsLevel come last and are cast only for spots that pass the rest; they reach out
    // half the radius.
    return DistanceToRoad(source, prop.At) > source.Road.Width / 2 + RoadClearance + radius &&
           std::ranges::none_of(source.Units, isNear) &&
           !props.CheckQuadTree({prop.At - radius, prop.At + radius}) &&
           IsLevel(prop.At, radius / 2);
}

void CheckPropCount(const PropPlacementControl& props) {
    if (props.Props.size() > Limits::MostProps) {
        Limits::Refuse("Props and Scatters set down more than {} props, the most that a map holds",
                       Limits::MostProps);
    }
}

// Tries counts attempts, not props: one without room is dropped, not repeated. With Tries at 2.5,
// two attempts are certain and a third happens about half the time, as the draw is then held
// against 0.5.
void Strew(const MapSource& source, const ScatterRule& rule, int col, int row,
           PropPlacementControl& props) {
    // Each point draws for itself, so that an edit does not shuffle the whole map.
    Platform::Random random(source.Seed * 1'000'000ull + col * 1000 + row);
    // The count is whole, as a float stops counting down past 2^24.
    for (int done = 0;
         !rule.Props.empty() && random.Value() < rule.Tries - static_cast<float>(done); ++done) {
        // All draws for a prop come before HasRoom, so a refusal does not shift those of the next
        // attempt. Changing their order would strew every map differently.
        Placement prop;
        prop.Name = rule.Props[random.Range(0, static_cast<int>(rule.Props.size()))];
        prop.At = Vector2(col, row) + random.InsideUnitCircle() * 0.6f;
        prop.Turn = random.Range(0.0f, 360.0f);
        prop.Scale = random.Range(rule.Scale.x, rule.Scale.y);
        if (HasRoom(source, prop, props)) {
            Place(source, prop, props);
            CheckPropCount(props);
        }
    }
}

}  // namespace

void PlaceProps(const MapSource& source, PropPlacementControl& props) {
    props.Init();
    props.Prefabs.resize(source.PropKinds.size());
    // Listed props skip HasRoom and stand where the description puts them, even on a road.
    for (const Placement& prop : source.Props) {
        RequireOnTheMap(source, "Props: \"" + prop.Name + "\" stands at", prop.At);
        Place(source, prop, props);
    }
    // Row 0 is the last string of Ground, which GroundAt sees to. Ground[row] serves only for its
    // length here, equal for all rows once CheckRows has passed.
    for (int row = 0; QM::IsIndexOf(row, source.Ground); ++row) {
        for (int col = 0; QM::IsIndexOf(col, source.Ground[row]); ++col) {
            if (const std::string& rule = GroundAt(source, col, row).Scatter; !rule.empty()) {
                Strew(source, EntryOf(source.Scatters, rule, "Scatters"), col, row, props);
            }
        }
    }
}

Data::PropsDataContainer WrapProps(const MapSource& source, const PropPlacementControl& props) {
    Data::PropsDataContainer data;
    // Kinds that no prop uses are written too, since leaving one out would shift the numbers of
    // those after it.
    for (const auto& [name, kind] : source.PropKinds) {
        data.PrefabsPath.push_back(source.PropFolder + name + ".prefab");
    }
    for (const TileSystem::SharedProp& prop : props.Props) {
        data.PrefabIds.push_back(prop->PropsId);
        data.MatrixData.push_back(Data::FMatrix::From(prop->Matrix));
        data.BoxesSizeData.push_back(Data::FVector2::From(prop->BoxSize));
    }
    return data;
}

const PropKind& KindOf(const MapSource& source, const TileSystem::PropItem& prop) {
    return std::next(source.PropKinds.begin(), prop.PropsId)->second;
}

}  // namespace Baker
