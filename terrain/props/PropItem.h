#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/scene/Template.h"
#include "terrain/geometry/QuadTree.h"
#include "terrain/tiles/Types.h"

namespace TileSystem {

using SharedPrefab = std::shared_ptr<Platform::Template>;

struct Category;
struct PropCollection;

/// A prop in the editor: one that is placed, or an entry of the palette.
struct PropItem {
    /// The palette's next entry, wrapping round; this item when it has no template or category.
    const PropItem& GetNextPropInCategory() const;

    /// What it covers of the x-z plane, with its centre at the given point.
    GraphicUtils::AABB FootprintAt(const Vector3& center) const;

    /// Takes position, rotation and scale from a matrix. A mirroring is lost.
    void SetPose(const Matrix4& matrix);

    SharedPrefab SourcePrefab;
    std::weak_ptr<Category> SourceCategory;
    int IdInCatogory = 0;

    Handle<SceneObject> Instance;
    /// Its template's index in the map's list.
    int PropsId = 0;

    /// Half its extent along x and z.
    Vector2 BoxSize{0};
    Vector3 Position{0};
    Quaternion Rotation = Platform::IdentityRotation;
    Vector3 Scale{1};
    Matrix4 Matrix{1};

    bool AutoBoxSize = false;
    Vector2 CachedAutoBox{0};
    std::weak_ptr<TileSystem::PropCollection> PropCollection;
};

using SharedProp = std::shared_ptr<PropItem>;
using PropTree = GraphicUtils::QuadTree<SharedProp>;
using PropNode = PropTree::Node;

/// A page of the palette.
struct Category {
    std::string Name;
    std::vector<SharedProp> SourceItems;
};

/// A palette entry as it is saved.
struct PropItemData {
    std::string SourcePrefabPath;
    SharedPrefab SourcePrefab;
    std::string SourceCategoryName;
    std::weak_ptr<Category> SourceCategory;
    int IdInCatogory = 0;
    QM::TerrainData::FVector2 BoxSize;
};

/// Several props saved as one, each with its transform from their pivot.
struct PropCollectionData {
    std::string Name;
    std::vector<PropItemData> Props;
    std::vector<QM::TerrainData::FMatrix> PropsLocalMatrix;
    float BoundingSize = 1;
};

/// A template with its meshes laid out, for the editor's previews.
struct PropPrefab {
    SharedPrefab Prefab;
    std::vector<std::shared_ptr<Platform::Mesh>> Meshes;
    std::vector<Matrix4> MeshMatrices;
    std::weak_ptr<TileSystem::Category> Category;
};

}  // namespace TileSystem
