#pragma once

#include <map>

#include "terrain/props/BrushSetting.h"
#include "terrain/props/SectionContours.h"

namespace TileSystem {

/// The map's decoration: instances of templates, under two group objects beside its own.
///
/// The game only instantiates them. The editor also keeps an item for each, in a quadtree of their
/// footprints on the x-z plane.
class PropPlacementControl : public Platform::Component {
public:
    using PropsData = QM::TerrainData::PropsDataContainer;

    static void Describe(Platform::FieldTable<PropPlacementControl>& table);

    // Loading: PropPlacementControl.cpp.

    /// Starts with empty lists, and finds or makes the groups.
    void Init();

    /// Destroys every instance first.
    void ResetProps();

    /// Destroys the instances that have items, and lets the templates go.
    void ClearProps();

    /// Resets, then loads. Both tasks throw a FormatError for an unsound section.
    Platform::Task ImportIntoEditor(PropsData propsData);

    /// Props whose template is missing are left out. The static ones are batched.
    Platform::Task LoadAndInstantiateProps(PropsData propsData);

    /// An instance without a parent or an item; null when there is no such template.
    SceneObject* ImportOnePropOnly(int index, const Matrix4& matrix);

    /// Instantiates a section within the call. Its matrices must carry no scale.
    void ImportPropsOnly(const PropsData& propsData);

    /// Of a matrix without scale, given the quaternion's `w`.
    static Quaternion GetRotation(const Matrix4& m, float w);

    // Editing: PropEditing.cpp.

    /// Places a palette entry at `offset`, which counts from the brush if there is one.
    void Place(const PropItem& prop, const BrushSetting* brush, Vector2 boxSize,
               const Matrix4& offset);

    /// Places a template of Prefabs; an empty object stands in for a missing one. Null for an index
    /// off the list.
    SceneObject* ImportPlacement(int index, const Matrix4& matrix, Vector2 boxSize);
    void ReplacePropItem(PropItem& source, const PropItem& replacement);
    void FindPropItemCategory(PropItem& item) const;

    /// Moves the instance and the footprint to where the node's item now is.
    void UpdateProp(const PropNode& node);
    void ReGenerateQt();

    /// Whether any footprint overlaps the box.
    bool CheckQuadTree(const GraphicUtils::AABB& box);

    // The props whose centre lies in a box, or in the square round the brush.
    std::vector<PropNode> GetAabbselection(const GraphicUtils::AABB& box) const;
    void CheckAabbSelection(const BrushSetting& brush, std::vector<PropNode>& selection) const;
    PropNode GetSelectionOnPoint(const Vector3& p) const;

    void RemoveItem(PropNode node);
    void RemoveSelections(const BrushSetting& brush, std::vector<PropNode>& selection);
    void RemoveAllSelections(BrushSetting& brush);

    /// Places every item anew; the old instances stay until DeleteTempProps.
    void ResetWithoutCleanUpPrefab();
    void DeleteTempProps();

    /// For the editor to call when it has changed a field.
    void OnValidate() { m_isNeedRegenerate |= IsInit; }
    void CheckAndPerformRegenerate();

    std::vector<SectionContours::Contour> MeshSectionContour(const Platform::Mesh& mesh,
                                                             float heightBottom, float heightTop,
                                                             const Matrix4& obj2World);
    void OnDrawGizmos(Platform::Gizmos& gizmos) const;

    // The editor's handles call these, but move props through a PropCollection.
    void Rotate(PropItem& /*prop*/, float /*angle*/) {}
    void Scale(PropItem& /*prop*/, float /*factor*/) {}
    void Move(PropItem& /*prop*/, const Vector3& /*vec*/) {}

    /// Templates by address that a load takes instead of asking the catalogue. Nothing fills it,
    /// as the catalogue shares what it has loaded anyway.
    static inline std::map<std::string, SharedPrefab> PropsCache;

    /// As the file numbers them; null where one is missing.
    std::vector<SharedPrefab> Prefabs;
    std::vector<std::shared_ptr<Category>> Categories;
    std::vector<PropCollectionData> Collections;
    std::vector<SharedProp> Props;
    SharedProp SelectedProp;

    bool IsInit = false;
    bool ShowGizmo = true;

    Handle<Transform> PropInstanceGroup;
    /// For templates on the layer "dynamic", which may move.
    Handle<Transform> PropInstanceGroupDynamic;

protected:
    void OnDestroy() override { ClearProps(); }

private:
    static std::unique_ptr<PropTree> NewTree();
    static void DestroyAll(std::vector<Handle<SceneObject>>& objects);

    Transform& FindOrMakeGroup(const std::string& name) const;
    void DestroyItems();
    void InstantiateAll(const PropsData& propsData);

    /// In the item's pose; an empty object when it has no template.
    SceneObject& MakeInstance(const PropItem& item, Transform* parent);
    void Track(PropItem item);
    int IdOf(const SharedPrefab& prefab);

    std::vector<Handle<SceneObject>> m_propInstances;
    std::vector<Handle<SceneObject>> m_propsToBeDelete;
    std::unique_ptr<PropTree> m_qtRoot = NewTree();
    bool m_isNeedRegenerate = false;
};

}  // namespace TileSystem
