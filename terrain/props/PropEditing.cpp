/*
 * Places, changes, finds and removes props, keeping three records of each in step: its scene
 * object, its entry in Props, and a node in the quadtree that holds its footprint on the ground.
 * Place and ImportPlacement both end in Track, which makes the last two; RemoveItem takes all
 * three away. Searches return tree nodes, and UpdateProp and RemoveItem take such nodes. Place,
 * CheckQuadTree and MeshSectionContour set things up first while IsInit is false, whereas the
 * selection searches go straight to the tree and need it to be there.
 */
#include "terrain/props/PropPlacementControl.h"

namespace TileSystem {
namespace {

using GraphicUtils::AABB;
using Element = GraphicUtils::Element<SharedProp>;

// The footprint is worked out once, here. Moving the prop later leaves the node's box behind until
// UpdateProp renews it.
PropNode MakeNode(const SharedProp& item, const Vector3& center) {
    return std::make_shared<Element>(Element{item->FootprintAt(center), item});
}

void TakeCategory(const PropItem& entry, PropItem& item) {
    item.SourceCategory = entry.SourceCategory;
    item.IdInCatogory = entry.IdInCatogory;
}

}  // namespace

void PropPlacementControl::Place(const PropItem& prop, const BrushSetting* brush, Vector2 boxSize,
                                 const Matrix4& offset) {
    if (!IsInit) {
        Init();
    }
    if (!prop.SourcePrefab) {
        return;
    }
    PropItem item;
    item.SourcePrefab = prop.SourcePrefab;
    item.PropsId = IdOf(prop.SourcePrefab);
    item.BoxSize = boxSize;
    // With a brush, `offset` is relative to the brush's object; without one, it is the prop's
    // world matrix.
    item.Matrix = brush ? brush->GetTransform().LocalToWorld() * offset : offset;
    item.SetPose(item.Matrix);
    item.Instance = MakeInstance(item, PropInstanceGroup);
    TakeCategory(prop, item);
    Track(std::move(item));
}

// Returns null, and places nothing, when `index` is not one of Prefabs. Unlike Place, it neither
// sets up first nor fills in a category.
SceneObject* PropPlacementControl::ImportPlacement(int index, const Matrix4& matrix,
                                                   Vector2 boxSize) {
    if (!IsIndexOf(index, Prefabs)) {
        return nullptr;
    }
    PropItem item;
    item.SourcePrefab = Prefabs[index];
    item.PropsId = index;
    item.BoxSize = boxSize;
    item.SetPose(matrix);
    item.Instance = MakeInstance(item, nullptr);
    // Read back from the scene object, so that the matrix is the one in effect there.
    item.Matrix = item.Instance->GetTransform().LocalToWorld();
    Track(std::move(item));
    // Track has moved `item` away, so the instance is fetched from the entry just added.
    return Props.back()->Instance;
}

void PropPlacementControl::Track(PropItem item) {
    const SharedProp& tracked = Props.emplace_back(std::make_shared<PropItem>(std::move(item)));
    m_qtRoot->AddNode(MakeNode(tracked, tracked->Position));
}

// An unknown template is found at the end of the list, and its index there is the one that
// push_back then gives it: with three known, the new one gets 3.
int PropPlacementControl::IdOf(const SharedPrefab& prefab) {
    const int id = static_cast<int>(std::ranges::find(Prefabs, prefab) - Prefabs.begin());
    if (!IsIndexOf(id, Prefabs)) {
        Prefabs.push_back(prefab);
    }
    return id;
}

// The pose and BoxSize stay as they are, so the footprint in the tree still holds and needs no
// update.
void PropPlacementControl::ReplacePropItem(PropItem& source, const PropItem& replacement) {
    if (!replacement.SourcePrefab) {
        return;
    }
    SceneObject* const old = source.Instance;
    source.SourcePrefab = replacement.SourcePrefab;
    source.PropsId = IdOf(replacement.SourcePrefab);
    source.Instance = MakeInstance(source, old ? old->GetTransform().Parent() : nullptr);
    TakeCategory(replacement, source);
    // Goes last, since the new instance takes its parent from the old one.
    Platform::DestroyNow(old);
}

// The search does not stop at a match: if several entries share the template, the last one counts.
// With no match the item keeps its category.
void PropPlacementControl::FindPropItemCategory(PropItem& item) const {
    for (const std::shared_ptr<Category>& category : Categories) {
        for (const SharedProp& entry : category->SourceItems) {
            if (entry->SourcePrefab == item.SourcePrefab) {
                TakeCategory(*entry, item);
            }
        }
    }
}

// To be called after the item's pose has changed; it brings the scene object, the matrix and the
// tree into line.
void PropPlacementControl::UpdateProp(const PropNode& node) {
    PropItem& item = *node->Value;
    if (!item.Instance) {
        return;
    }
    Transform& transform = item.Instance->GetTransform();
    // The transform still has the old scale here, so this must precede SetLocalScale. Going from
    // scale 2 to 3 turns a BoxSize of 1 into 1.5. An old scale of 0 gives no ratio, and the size
    // is left alone.
    if (const float oldScale = transform.LocalScale().x; oldScale != 0) {
        item.BoxSize *= item.Scale.x / oldScale;
    }
    transform.SetPosition(item.Position);
    transform.SetRotation(item.Rotation);
    transform.SetLocalScale(item.Scale);

    // ReGenerateQt goes by the matrix, and would otherwise put the footprint back where it was.
    item.Matrix = Platform::Compose(item.Position, item.Rotation, item.Scale);
    node->Span = item.FootprintAt(item.Position);
    // The new box may belong in another quadrant. Reconstruct sorts the same nodes in again, so
    // nodes that callers hold stay in use.
    m_qtRoot->Reconstruct();
}

// Makes a new node for each prop, unlike Reconstruct, so nodes fetched earlier are not the ones in
// the new tree.
void PropPlacementControl::ReGenerateQt() {
    if (Props.empty()) {
        Init();
        return;
    }
    m_qtRoot = NewTree();
    for (const SharedProp& item : Props) {
        m_qtRoot->AddNode(MakeNode(item, Platform::PositionOf(item->Matrix)));
    }
}

bool PropPlacementControl::CheckQuadTree(const AABB& box) {
    if (!IsInit) {
        ReGenerateQt();
    }
    return m_qtRoot->CheckAABBIntersect(box);
}

// Goes by the middle of each footprint: a prop that merely reaches into the box is not selected.
std::vector<PropNode> PropPlacementControl::GetAabbselection(const AABB& box) const {
    return m_qtRoot->GetAllAABBContainsNode(box);
}

void PropPlacementControl::CheckAabbSelection(const BrushSetting& brush,
                                              std::vector<PropNode>& selection) const {
    const Vector2 center = Platform::ToGround(brush.GetTransform().Position());
    // The brush at (3, 4) with radius 0.5 covers (2.5, 3.5) to (3.5, 4.5).
    selection = GetAabbselection({center - brush.Radius, center + brush.Radius});
}

PropNode PropPlacementControl::GetSelectionOnPoint(const Vector3& p) const {
    return m_qtRoot->GetNodeContains(Platform::ToGround(p));
}

// The node is taken by value, which keeps it and its prop alive until the end, although the tree
// and Props let go of them on the way.
void PropPlacementControl::RemoveItem(PropNode node) {
    if (!node) {
        return;
    }
    // RemoveNode throws for a node that is in no tree, such as one from before the tree was
    // cleared.
    if (node->Parent) {
        m_qtRoot->RemoveNode(node);
    }
    Platform::DestroyNow(node->Value->Instance);
    std::erase(Props, node->Value);
}

// Replaces what `selection` held. On return it lists the removed nodes, whose scene objects are
// gone.
void PropPlacementControl::RemoveSelections(const BrushSetting& brush,
                                            std::vector<PropNode>& selection) {
    CheckAabbSelection(brush, selection);
    for (const PropNode& node : selection) {
        RemoveItem(node);
    }
}

void PropPlacementControl::RemoveAllSelections(BrushSetting& brush) {
    for (const PropNode& node : std::exchange(brush.MultiSelection.PropNodes, {})) {
        RemoveItem(node);
    }
    brush.MultiSelection.PropsLocalMatrix.clear();
}

// Makes every prop anew from its PropsId, pose and size. The old instances are set aside, not
// destroyed, until DeleteTempProps is called. A prop whose PropsId is no longer an index of
// Prefabs is dropped.
void PropPlacementControl::ResetWithoutCleanUpPrefab() {
    m_qtRoot->Clear();
    std::ranges::copy(std::exchange(m_propInstances, {}), std::back_inserter(m_propsToBeDelete));
    // Props is emptied before the loop because ImportPlacement appends to it.
    for (const SharedProp& old : std::exchange(Props, {})) {
        ImportPlacement(old->PropsId, Platform::Compose(old->Position, old->Rotation, old->Scale),
                        old->BoxSize);
    }
}

void PropPlacementControl::DeleteTempProps() {
    DestroyAll(m_propsToBeDelete);
}

void PropPlacementControl::CheckAndPerformRegenerate() {
    // A request made before Init stays pending until a call that finds IsInit true.
    if (m_isNeedRegenerate && IsInit) {
        ResetWithoutCleanUpPrefab();
        DeleteTempProps();
        m_isNeedRegenerate = false;
    }
}

std::vector<SectionContours::Contour> PropPlacementControl::MeshSectionContour(
    const Platform::Mesh& mesh, float heightBottom, float heightTop, const Matrix4& obj2World) {
    if (!IsInit) {
        Init();
    }
    return SectionContours::MeshSectionContour(mesh.Data(), heightBottom, heightTop, obj2World);
}

void PropPlacementControl::OnDrawGizmos(Platform::Gizmos& gizmos) const {
    if (!ShowGizmo) {
        return;
    }
    gizmos.Tint = {0.5f, 0.5f, 0.9f, 0.6f};
    for (const SharedProp& item : Props) {
        if (item->Instance) {
            // BoxSize is half the footprint: (1, 0.5) is drawn 2 by 1, and as high as its longer
            // side, 2.
            const Vector2 size = item->BoxSize * 2.0f;
            gizmos.DrawCube(item->Instance->GetTransform().Position(),
                            Platform::FromGround(size, std::max(size.x, size.y)));
        }
    }
}

}  // namespace TileSystem
