/*
 * Advances the flipbooks, packs the visible ones into draw caches by type id, and draws the
 * caches. Loading fills two parallel lists, names and caches, and a sheet's position in them is
 * its type id. An animator looks its id up once, when it is created, so a sheet has to be loaded
 * before its flipbooks are spawned.
 */
#include "animation/effects/SequenceImageManager.h"

#include "animation/effects/Sheets.h"
#include "platform/assets/Assets.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {

void SequenceImageManager::Init() {
    AnimatorOwner::Init();
    // Has to be known before a sheet is loaded: AddDataCache fixes each cache to instancing or to
    // the master mesh when it builds it.
    m_useInstancing = Platform::Graphics::SupportsInstancing();
    Clear();
}

// Both lists are emptied together, so that positions keep matching. Type ids start again from 0
// afterwards. The master mesh stays, as it depends on no material.
void SequenceImageManager::Clear() {
    m_prototypeNames.clear();
    m_dataCachePool.clear();
}

// The names are taken by value because they are read again after the co_await, when the caller's
// own list may be gone.
Platform::Task SequenceImageManager::ASyncLoadUnits(std::vector<std::string> unitNames) {
    if (unitNames.empty()) {
        co_return;
    }
    std::vector<std::string> addresses;
    for (const std::string& name : unitNames) {
        addresses.push_back(fmt::format("Assets/BakedAssets/Effect/{}.mat", name));
    }
    const auto request = Platform::Assets::LoadAllAsync<Material>(addresses);
    co_await request;
    // A sheet that does not load gets no cache: its flipbooks are never drawn.
    for (size_t i = 0; i < unitNames.size(); ++i) {
        if (const std::shared_ptr<Material>& material = request.Result()[i]) {
            AddDataCache(unitNames[i], material);
        }
    }
}

void SequenceImageManager::AddDataCache(const std::string& unitName,
                                        std::shared_ptr<Material> material) {
    // A known name keeps its first cache, so that ids already given out stay valid. With "a" and
    // "b" loaded, a request for "b" and "c" adds only "c", as id 2.
    if (GetAnimationTypeId(unitName) == NoId) {
        // The cache comes before the name: if building it throws, no name is left without a cache.
        m_dataCachePool.push_back(std::make_unique<SequenceImageDataCache>(
            std::move(material), InstancePerPackage, m_useInstancing ? nullptr : MasterMesh()));
        m_prototypeNames.push_back(unitName);
    }
}

std::unique_ptr<SequenceImageAnimator> SequenceImageManager::CreateAnimator(
    std::string_view unitType, int id) {
    auto animator = std::make_unique<SequenceImageAnimator>(id, std::string(unitType));
    animator->TypeId = GetAnimationTypeId(unitType);
    // Without a cache ReadSheet is skipped, and the animator keeps its grid of 0 rows and 0
    // columns.
    if (const auto* cache = EntryAt(m_dataCachePool, animator->TypeId)) {
        animator->ReadSheet((*cache)->SourceMaterial());
    }
    return animator;
}

int SequenceImageManager::SpawnNewUnit(std::string_view unitType, int, const Vector3& position,
                                       const Quaternion&, const Vector3& scale) {
    const int unitId = AddAnimator(unitType);
    UpdateUnitTransform(unitId, position, Platform::IdentityRotation, scale);
    return unitId;
}

void SequenceImageManager::Update() {
    // The playheads move before they are packed, and packing precedes drawing, so the frame drawn
    // is the one just reached.
    UpdateAllAnimator();
    CollectData();
    Render();
}

void SequenceImageManager::UpdateAllAnimator() {
    GetAnimators([](SequenceImageAnimator& animator) { animator.UpdateAnimation(); });
}

void SequenceImageManager::CollectData() {
    GetAnimators(
        [this](const SequenceImageAnimator& animator) { CollectDataFromAnimator(animator); });
}

void SequenceImageManager::CollectDataFromAnimator(const SequenceImageAnimator& siAnimator) {
    const auto* cache = EntryAt(m_dataCachePool, siAnimator.TypeId);
    if (cache && siAnimator.IsVisibale()) {
        (*cache)->Pack(siAnimator);
    }
}

void SequenceImageManager::Render() {
    for (const auto& cache : m_dataCachePool) {
        cache->Render();
    }
}

const std::shared_ptr<Mesh>& SequenceImageManager::QuadMesh() const {
    return Mesh::Quad();
}

// Built on the first call and then shared by the caches. It has as many quads as a package has
// slots, so that a quad's number can serve as its slot.
const std::shared_ptr<Mesh>& SequenceImageManager::MasterMesh() {
    if (!m_masterMesh) {
        m_masterMesh = Sheets::CreateMasterMesh(InstancePerPackage);
    }
    return m_masterMesh;
}

}  // namespace QM_AnimationSystem
