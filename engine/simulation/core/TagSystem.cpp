/*
 * Keeps counted, timed tags in a buffer on each unit. Names are turned into ids through one
 * dictionary that ignores case, and the buffers hold only the ids. Adding appends an entry under a
 * bundle id, by which it can be removed later; queries add up the counts of the matching entries.
 * The update ages the entries by game time and drops those that have run out.
 */
#include "engine/simulation/core/TagSystem.h"

#include <algorithm>
#include <limits>

#include "engine/common/IJobChunkHelper.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

namespace {

using TagColumns = Common::IJobChunkHelper01<UnitTagBufferElement>;

// Folds the letters A to Z only; other bytes pass unchanged.
char FoldCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Endless tags are not aged, and their duration of FP::MaxValue keeps them out of the erasure. A
// tag added with duration 0 goes at the next update, even in a pause.
void Expire(Buffer<UnitTagBufferElement>& tags, FP deltaTime) {
    for (UnitTagBufferElement& tag : tags) {
        if (!tag.InfiniteDuration) {
            tag.Duration -= deltaTime;
        }
    }
    std::erase_if(tags, [](const UnitTagBufferElement& tag) { return tag.Duration <= 0; });
}

}  // namespace

// Must fold just as the comparison below does, or equal names could land in different buckets.
// "AB" and "ab" both give 97 * 31 + 98 = 3105.
size_t TagSystem::IgnoringCase::operator()(std::string_view name) const {
    size_t hash = 0;
    for (const char letter : name) {
        hash = hash * 31 + static_cast<unsigned char>(FoldCase(letter));
    }
    return hash;
}

bool TagSystem::IgnoringCase::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::equal(a, b, {}, FoldCase, FoldCase);
}

TagSystem::TagSystem() : JobComponentSystemWithInitializer({.After = {"GridPartitionSystem"}}) {}

TagSystem::~TagSystem() {
    // A newer system may have taken the place in its OnCreate; that one must stay.
    if (Instance == this) {
        Instance = nullptr;
    }
}

int TagSystem::NextEffectTreeId(EntityManager& manager, Entity entity) {
    return manager.Get<UnitTagComponent>(entity).NextEffectTreeId();
}

int TagSystem::GetNextTagInstanceBundleId() {
    // Starts again at 1 before the increment could overflow, since RemoveTag ignores ids below 1.
    if (m_currentTagBundleUid == std::numeric_limits<int>::max()) {
        m_currentTagBundleUid = 1;
    }
    return m_currentTagBundleUid++;
}

// A negative duration means endless. Entries are never merged: adding a name twice gives two
// entries, each with its own time. A count below 1 adds nothing and does not register the name.
int TagSystem::AddTag(Entity entity, int effectTreeId, std::string_view tagName, FP duration,
                      int count, int uid) {
    if (count < 1) {
        return InvalidTagInstanceId;
    }
    const bool infinite = duration < 0;
    const FP period = infinite ? FP::MaxValue : duration;
    const UnitTagBufferElement tag{
        .EffectTreeId = effectTreeId,
        .TagNameId = Register(tagName),
        .InstanceBundleUid = uid == NewBundle ? GetNextTagInstanceBundleId() : uid,
        .Period = period,
        .InfiniteDuration = infinite,
        .Duration = period,
        .Count = count};
    Entities().GetBuffer<UnitTagBufferElement>(entity).push_back(tag);
    return tag.InstanceBundleUid;
}

int TagSystem::AddTags(Entity entity, int effectTreeId, const TagItems& tagList) {
    if (tagList.empty()) {
        return InvalidTagInstanceId;
    }
    // One id for the whole list, so that a single RemoveTag takes all of it away. The tags are
    // endless, and items with a count below 1 are passed over.
    const int uid = GetNextTagInstanceBundleId();
    for (const Proto::Behavior::TagItem& item : tagList) {
        AddTag(entity, effectTreeId, item.name(), -1, item.count(), uid);
    }
    return uid;
}

void TagSystem::RemoveTag(Entity entity, int tagInstanceUid) {
    if (tagInstanceUid >= 1) {
        std::erase_if(Entities().GetBuffer<UnitTagBufferElement>(entity),
                      [&](const auto& tag) { return tag.InstanceBundleUid == tagInstanceUid; });
    }
}

// Removes the name's entries from every bundle and effect tree. A name that was never registered
// cannot be on a unit, so nothing is done.
void TagSystem::RemoveTag(Entity entity, std::string_view tagName) {
    const auto name = m_tagNameIdDic.find(tagName);
    if (name != m_tagNameIdDic.end()) {
        std::erase_if(Entities().GetBuffer<UnitTagBufferElement>(entity),
                      [&](const auto& tag) { return tag.TagNameId == name->second; });
    }
}

int TagSystem::GetTagCount(Entity entity, std::string_view tagName) const {
    return CountTags(entity, std::nullopt, tagName);
}

bool TagSystem::HasTag(Entity entity, std::string_view tagName) const {
    return GetTagCount(entity, tagName) > 0;
}

int TagSystem::GetTagCount(Entity entity, int effectTreeId, std::string_view tagName) const {
    return CountTags(entity, effectTreeId, tagName);
}

// False for an empty list, whereas HasAllTags is true for one.
bool TagSystem::HasAnyTag(Entity entity, int effectTreeId, const TagNames& names) const {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return GetTagCount(entity, effectTreeId, name) > 0;
    });
}

bool TagSystem::HasAllTags(Entity entity, int effectTreeId, const TagNames& names) const {
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return GetTagCount(entity, effectTreeId, name) > 0;
    });
}

// Searches the whole dictionary, which is keyed by name. The result has the spelling that was
// registered first, and is empty for an unknown id.
std::string TagSystem::GetTagName(int id) const {
    const auto found =
        std::ranges::find_if(m_tagNameIdDic, [&](const auto& entry) { return entry.second == id; });
    return found != m_tagNameIdDic.end() ? found->first : std::string();
}

void TagSystem::OnCreate() {
    Instance = this;
    m_taggedUnits = GetEntityQuery(TagColumns::GetTypes());
}

void TagSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem);
}

void TagSystem::OnUpdate() {
    const FP deltaTime = m_inputSystem->DeltaTime();
    const TagColumns columns(*this);
    for (const Chunk& chunk : m_taggedUnits.Chunks()) {
        for (Buffer<UnitTagBufferElement>& tags : columns.GetDataGroup(chunk).Buffer1) {
            Expire(tags, deltaTime);
        }
    }
}

// Ids are given out at first sight of a name, so later spellings that differ only in case share
// the first one's id.
int TagSystem::Register(std::string_view tagName) {
    const auto known = m_tagNameIdDic.find(tagName);
    return known != m_tagNameIdDic.end()
               ? known->second
               : m_tagNameIdDic.emplace(tagName, ++m_currentTagNameId).first->second;
}

int TagSystem::CountTags(Entity entity, std::optional<int> effectTreeId,
                         std::string_view tagName) const {
    // The AI asks about every creep in every frame, and few of them have any tag.
    const auto& tags = Entities().GetBuffer<UnitTagBufferElement>(entity);
    // An empty buffer skips the lookup, and with it the hashing of the name.
    const auto name = tags.empty() ? m_tagNameIdDic.end() : m_tagNameIdDic.find(tagName);
    if (name == m_tagNameIdDic.end()) {
        return 0;
    }
    // Added up in 64 bits and cut at the end: two entries of 2,000,000,000 give 2,147,483,647
    // instead of overflowing.
    int64_t count = 0;
    for (const UnitTagBufferElement& tag : tags) {
        if (tag.TagNameId == name->second && (!effectTreeId || tag.EffectTreeId == *effectTreeId)) {
            count += tag.Count;
        }
    }
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

}  // namespace QELM::Engine
