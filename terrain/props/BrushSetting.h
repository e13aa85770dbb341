/*
 * Gathers the options and the working state of the prop brush in plain public fields. It has no
 * methods and checks no value, so keeping, say, MinScale at or below MaxScale is up to the code
 * that writes them. Prop nodes held here are shared pointers and keep their props alive even after
 * the placement control has let go of them.
 */
#pragma once

#include "terrain/props/ModularPropCollection.h"
#include "terrain/props/PropCollection.h"

namespace TileSystem {

enum class BRUSHMODE { Paint, Precise, Erase, Selection, Linear };
enum class MOUSESTATE { Idel, Mousedown, Mousedrage };
enum class SNAPOPTION { None, Grid, ObjectCorner, ObjectBorder };

/// The state of the editor's prop brush, which stands where its object does. The editor keeps it;
/// prop placement reads only the transform, the radius and the selection.
class BrushSetting : public Platform::Component {
public:
    MOUSESTATE Mousestate = MOUSESTATE::Idel;
    BRUSHMODE Brushmode = BRUSHMODE::Paint;
    SNAPOPTION Snapping = SNAPOPTION::None;
    bool TerrainNormal = false;
    Handle<PropPlacementControl> m_propManager;

    // Half the side of a square about the brush, not the radius of a circle: at 0.5,
    // CheckAabbSelection looks through a square of 1 by 1.
    float Radius = 0.5f;
    float RectSize = 0.3f;
    float InitialRotation = 0;
    float InitialScale = 1;

    bool RandomSize = false;
    bool RandomRotation = false;
    float MinScale = 0.7f;
    float MaxScale = 1.5f;
    float MinRotation = 0;
    float MaxRotation = 360;
    float m_currentSizeVariation = 1;
    float m_currentRotationVariation = 0;

    bool ShowGizmos = true;
    bool UseAutoBoxSize = false;
    float AutoBoxSizeHeight = 0.3f;
    bool OffsetLayer = false;
    float OffsetLayerHeight = 1;
    bool IgnoreCollider = false;

    SharedProp AttachedPropItem;
    Platform::Ray m_ray;
    int TargetLayer = 0;
    uint32_t CastLayers = 0;
    bool IsInit = false;
    std::shared_ptr<Platform::Material> m_mat;

    float GridSize = 0.5f;
    Vector3 GridOrigin{0};
    Vector2 m_originMouse{0};
    Quaternion m_originRotation = Platform::IdentityRotation;
    float SectionHeight = 0.2f;
    bool ValidPlacement = false;

    std::vector<PropNode> m_selectionList;
    std::vector<PropNode> MultipleSelectionElement;
    // RemoveAllSelections destroys the props listed here, and empties the nodes and their matrices
    // together.
    PropCollection MultiSelection;
    std::shared_ptr<PropCollectionData> CurrentPropCollection;
    std::shared_ptr<ModularPropCollection> CurrentModularPropCollection;
};

}  // namespace TileSystem
