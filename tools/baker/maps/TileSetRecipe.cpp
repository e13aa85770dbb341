#include "tools/baker/maps/TileSetRecipe.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/geometry/Random.h"
#include "tools/baker/maps/MapLimits.h"

namespace Baker {
namespace {

using Platform::Lerp;
using Platform::Vector2;
using Platform::Vector3;
using Corners = std::array<int, 4>;

/// Centre, corner, edge, diagonal and concave. The tile map turns and mirrors them into the rest.
constexpr Corners Shapes[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}};

constexpr float ToneRange = 0.07f;

/// A facet that rises by more than this is bare rock.
constexpr float BareRise = 0.2f;

struct TileSetSource {
    static void Describe(Platform::FieldTable<TileSetSource>& table) {
        table.Field("Steps", &TileSetSource::Steps)
            .Field("Roughness", &TileSetSource::Roughness)
            .Field("Variants", &TileSetSource::Variants);
    }

    std::vector<float> Steps;
    float Roughness = 0;
    int Variants = 1;
};

class Carver {
public:
    explicit Carver(TileSetSource source)
        : m_source(std::move(source)), m_cells(static_cast<int>(m_source.Steps.size()) - 1) {}

    Platform::MeshData Carve(const Corners& corners) {
        std::vector<Vector3> grid;
        for (int col = 0; col <= m_cells; ++col) {
            for (int row = 0; row <= m_cells; ++row) {
                grid.push_back(GridPoint(corners, col, row));
            }
        }
        const auto at = [&](int col, int row) { return grid[col * (m_cells + 1) + row]; };
        Platform::MeshData mesh;
        for (int col = 0; col < m_cells; ++col) {
            for (int row = 0; row < m_cells; ++row) {
                AddFacet({at(col, row), at(col, row + 1), at(col + 1, row)}, mesh);
                AddFacet({at(col + 1, row), at(col, row + 1), at(col + 1, row + 1)}, mesh);
            }
        }
        mesh.RecalculateNormals();
        return mesh;
    }

private:
    /// Only inner points are shaken, so that any two tiles meet.
    Vector3 GridPoint(const Corners& corners, int col, int row) {
        const auto [sw, se, ne, nw] = corners;
        Vector2 place = Vector2(col, row) / static_cast<float>(m_cells);
        const float rise = Lerp(Lerp(sw, se, place.x), Lerp(nw, ne, place.x), place.y) * m_cells;
        const int step = std::min(Platform::FloorToInt(rise), m_cells - 1);
        const float height = Lerp(m_source.Steps[step], m_source.Steps[step + 1], rise - step);

        if (col % m_cells != 0 && row % m_cells != 0) {
            return Platform::FromGround(place, height) - 0.5f +
                   m_random.InsideUnitSphere() * Vector3(1, 0.4f, 1) * m_source.Roughness;
        }
        // A level side has no points but its ends, like that of the flat tile beside it.
        if (rise == 0 || rise == m_cells) {
            place = glm::round(place);
        }
        return Platform::FromGround(place, height) - 0.5f;
    }

    void AddFacet(const std::array<Vector3, 3>& facet, Platform::MeshData& mesh) {
        if (facet[0] == facet[1] || facet[1] == facet[2] || facet[2] == facet[0]) {
            return;
        }
        const float tone = m_random.Range(-ToneRange, ToneRange);
        const auto [foot, top] = std::minmax({facet[0].y, facet[1].y, facet[2].y});
        for (const Vector3& corner : facet) {
            mesh.Indices().push_back(mesh.Positions.size());
            mesh.Positions.push_back(corner);
            mesh.Uv0.emplace_back(tone, top - foot > BareRise ? 1 : 0);
        }
    }

    TileSetSource m_source;
    int m_cells;
    Platform::Random m_random;
};

}  // namespace

TileSystem::TileSet CarveTileSet(const Json& description) {
    const auto source = Platform::FromValue<TileSetSource>(Platform::Value::FromJson(description));
    if (source.Steps.size() < 2 || source.Steps.front() != 0 || source.Steps.back() != 1) {
        throw Platform::FormatError("Steps must run from 0 to 1");
    }
    // A height far beyond the slope's would raise a wall out of the ground, and one that is not a
    // number would leave holes.
    for (size_t i = 0; i < source.Steps.size(); ++i) {
        if (!(source.Steps[i] >= 0 && source.Steps[i] <= 1)) {
            throw Platform::FormatError(
                fmt::format("Steps[{}] is {}, but each step lies from 0 to 1", i, source.Steps[i]));
        }
    }
    // Each variant of each shape is a mesh of its own, of as many cells as the steps squared.
    if (source.Steps.size() > Limits::MostSteps) {
        Limits::Refuse("Steps has {} entries, but a tile set has at most {}", source.Steps.size(),
                       Limits::MostSteps);
    }
    if (source.Variants < 1) {
        Limits::Refuse("Variants is {}, but a tile set has at least 1", source.Variants);
    }
    if (source.Variants > Limits::MostVariants) {
        Limits::Refuse("Variants is {}, but a tile set has at most {}", source.Variants,
                       Limits::MostVariants);
    }
    Carver carver(source);
    TileSystem::TileSet set;
    for (const Corners& shape : Shapes) {
        for (int variant = 0; variant < std::max(source.Variants, 1); ++variant) {
            set.AddMeshPatch(shape, carver.Carve(shape), false);
        }
    }
    set.SaveData();
    // The game reads no file of more values than its bound, and would play the map without the
    // set; past it, a set of fewer steps or variants is what the maker must make.
    try {
        Platform::RequireJsonValues(set.ToJson());
    } catch (const Platform::TooLargeError& error) {
        Limits::Refuse(
            "Steps has {} entries and Variants is {}, which make a tile set of more "
            "values than the game reads of a file: {}",
            source.Steps.size(), source.Variants, error.what());
    }
    return set;
}

void BakeTileSet(Job& job) {
    TileSystem::TileSet set = CarveTileSet(job.Source());
    set.TileSetName = job.Name();
    job.Write(job.Name() + ".asset", set.ToJson());
}

}  // namespace Baker
