#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/components/TagComponents.h"
#include "engine/simulation/SystemBases.h"
#include "qelm/engine/behavior.pb.h"

namespace QELM::Engine {

class InputSystem;

/// Named, counted and perhaps timed marks on units. Letter case does not matter in a name. Each
/// tag belongs to the effect tree that applied it, so a cast can ask for just its own.
///
/// Every entity passed in must be a unit that exists.
class TagSystem final : public JobComponentSystemWithInitializer {
public:
    using UnitTagComponent = Engine::UnitTagComponent;
    using UnitTagBufferElement = Engine::UnitTagBufferElement;
    using TagNames = google::protobuf::RepeatedPtrField<std::string>;
    using TagItems = google::protobuf::RepeatedPtrField<Proto::Behavior::TagItem>;

    /// The tree of the tags that behaviours add.
    static constexpr int GlobalEffectTreeId = -1;
    /// Expressions count a tag whose name begins so in the global tree.
    static constexpr std::string_view GlobalTagPrefix = "GT_";
    static constexpr int InvalidTagInstanceId = 0;
    static constexpr int NewBundle = -1;

    /// The newest world's, or null once that is gone. Code that has a world asks that instead.
    static inline TagSystem* Instance = nullptr;

    TagSystem();
    ~TagSystem() override;

    static int NextEffectTreeId(EntityManager& manager, Entity entity);
    int GetNextTagInstanceBundleId();

    /// A negative duration never ends. Returns the bundle's uid, or 0 for a count below 1.
    int AddTag(Entity entity, int effectTreeId, std::string_view tagName, FP duration, int count,
               int uid = NewBundle);

    /// Adds one bundle of tags that never end. Returns its uid, or 0 for an empty list.
    int AddTags(Entity entity, int effectTreeId, const TagItems& tagList);

    /// Removes a bundle.
    void RemoveTag(Entity entity, int tagInstanceUid);
    /// Removes the tag from every tree and bundle.
    void RemoveTag(Entity entity, std::string_view tagName);

    // Over all trees.
    int GetTagCount(Entity entity, std::string_view tagName) const;
    bool HasTag(Entity entity, std::string_view tagName) const;

    // In one tree.
    int GetTagCount(Entity entity, int effectTreeId, std::string_view tagName) const;
    bool HasAnyTag(Entity entity, int effectTreeId, const TagNames& names) const;
    bool HasAllTags(Entity entity, int effectTreeId, const TagNames& names) const;

    /// As it was first spelled; empty for an unknown id.
    std::string GetTagName(int id) const;

private:
    /// Both the hash and the equality of names.
    struct IgnoringCase {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    int Register(std::string_view tagName);
    int CountTags(Entity entity, std::optional<int> effectTreeId, std::string_view tagName) const;

    int m_currentTagNameId = 1;
    int m_currentTagBundleUid = 1;
    std::unordered_map<std::string, int, IgnoringCase, IgnoringCase> m_tagNameIdDic{{"", 0}};
    EntityQuery m_taggedUnits;
    InputSystem* m_inputSystem = nullptr;
};

}  // namespace QELM::Engine
