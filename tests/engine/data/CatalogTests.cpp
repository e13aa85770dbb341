/*
 * Checks the rules that the data catalogs share: how names become ids, what entry 0 holds, and how
 * lookups and validation fail. Entries are sorted by name and numbered from 1, which leaves 0 for
 * "none". A lookup of an unknown name may return null silently, log an error and return a null or
 * false result, or throw, depending on the catalog. The last tests cover the grouping of upgrades
 * and the creation of players on demand.
 */
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using CatalogTest = DataTest;

TEST_F(CatalogTest, IdsFollowTheAlphabetRatherThanTheBytes) {
    const SharedData& data = Load(R"({"units": {"cannon": {}, "Tower2": {}, "archer": {},
        "Tower10": {}, "Bomber": {}, "9lives": {}}})");
    const UnitTypeData& units = data.UnitTypeData;
    // Byte order would put "Bomber" and both towers before "archer". Digits are compared one at a
    // time, so "Tower10" comes before "Tower2".
    EXPECT_THAT(units.GetAllUnitNames(),
                ElementsAre("9lives", "archer", "Bomber", "cannon", "Tower10", "Tower2"));
    EXPECT_EQ(units.GetUnitInfo("Bomber")->Id, 3);
    // Six units give the ids 1 to 6, so 0 and 7 do not exist.
    for (const auto& [id, exists] : {std::pair{-1, false}, {0, false}, {6, true}, {7, false}}) {
        EXPECT_EQ(units.Exists(id), exists) << id;
    }
}

TEST(NameOrder, NamesThatCollateAlikeStillHaveOneOrder) {
    // One is a single code point and the other an "e" with a combining accent. They collate as
    // equal, so without a further tie-break the result, and with it the ids, would depend on the
    // input order.
    const std::string_view composed = "caf\u00e9";
    const std::string_view decomposed = "cafe\u0301";
    const auto sorted = [](std::vector<std::string_view> names) {
        return NameOrder::Sorted(std::move(names), std::identity());
    };
    EXPECT_EQ(sorted({composed, decomposed}), sorted({decomposed, composed}));
}

TEST_F(CatalogTest, EntryZeroIsEmptyOrAPlaceholderEvenBeforeLoading) {
    const SharedData data;
    // Some catalogs hold null at 0 and others an empty object, so a caller must know which kind it
    // is using before it follows the result.
    EXPECT_EQ(data.UnitTypeData.GetUnitInfo(0), nullptr);
    EXPECT_EQ(data.BehaviorData.GetBehavior(0), nullptr);
    EXPECT_EQ(data.MoverData[0], nullptr);
    EXPECT_EQ(data.EffectData.GetEffect(0).EffectType(), EffectType::None);
    EXPECT_EQ(data.ValidatorData.GetValidator(0).Type(), ValidatorType::None);
    EXPECT_EQ(data.ActorData.GetActorInfo(0).ActorName, "Placeholder");
    EXPECT_EQ(data.WaypointsData.GetWaypoints(0).NodeCount(), 0);
    EXPECT_THROW(data.WeaponData.GetWeaponInfo(1), Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(data.AbilityData.GetAbility(-1), Platform::ArgumentOutOfRangeError);
}

TEST_F(CatalogTest, LookupsOfUnknownNamesAreSilentReportedOrStrict) {
    SharedData& data = Load("{}");
    EXPECT_EQ(data.UnitTypeData.GetUnitInfo("x"), nullptr);
    EXPECT_EQ(data.SpawnGroupPatternData.GetGroup("x"), nullptr);
    EXPECT_THROW(data.BehaviorData.GetBehavior("x"), Platform::KeyNotFoundError);
    EXPECT_THROW(data.ExpressionData["x"], Platform::KeyNotFoundError);
    // The four lookups above log nothing, including the two that throw.
    EXPECT_THAT(TakeErrors(), IsEmpty());

    EXPECT_FALSE(data.UnitTypeData.UnitHasComponent<UnitComponent>("x"));
    EXPECT_FALSE(data.UnitTypeData.UnitHasComponent(typeid(UnitComponent), "x"));
    EXPECT_EQ(data.WeaponData.GetWeaponStats("x"), nullptr);
    EXPECT_EQ(data.DataUpgradeData.GetDataUpgrade("x"), nullptr);
    EXPECT_EQ(data.ActorData.GetActorInfo("x"), nullptr);
    EXPECT_EQ(data.SpawnWaveData.GetWave("x"), nullptr);
    EXPECT_EQ(data.WaypointsData.GetWaypoints("x"), nullptr);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Unit Type Data Error: Invalid name <x> to check unit component.",
                            "Unit Type Data Error: Invalid name <x> to get unit component.",
                            "Weapon Data Error: Invalid name <x> to get weapon info.",
                            "Upgrade Data Error: Invalid name <x> to get upgrade.",
                            "Actor Data Error: Invalid name <x> to get actor.",
                            "Spawn Data Error: Invalid name <x> to get Wave.",
                            "Waypoints Data Error: Invalid name <x> to get waypoints."));
}

struct FussyMover : MoverInfo {
    using MoverInfo::MoverInfo;

    bool Validate(SharedData&) override {
        // Set before the result is known, so the entry that fails also counts as checked.
        Checked = true;
        return Name != "b";
    }

    bool Checked = false;
};

class FussyMovers : public GameDataTemplate<Proto::Mover, FussyMover> {
    ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const override {
        return Records::Entries(file.movers());
    }
};

TEST(GameDataTemplate, ValidationStopsAtTheFirstFailure) {
    const auto file = Tests::ParseDataFile(R"({"movers": {"a": {}, "b": {}, "c": {}}})");
    FussyMovers movers;
    movers.Load(file);
    SharedData data;
    // The order is a, b, c. Entry b fails, so c is never asked.
    EXPECT_FALSE(movers.Validate(data));
    EXPECT_TRUE(movers["a"].Checked);
    EXPECT_FALSE(movers["c"].Checked);
}

TEST_F(CatalogTest, UpgradesAreGroupedByWhatTheyUpgrade) {
    const UpgradeData& upgrades = Load(R"({"upgrades": {"u3": {"unit": {"name": "Archer"}},
        "u2": {"ability": {"name": "Fire"}}, "u1": {"unit": {"name": "Archer"}}, "u4": {}}})")
                                      .UpgradeData;
    // The group is in id order, u1 before u3, although the file lists u3 first.
    EXPECT_THAT(*upgrades.GetUnitUpgrades("Archer"), ElementsAre(upgrades[1], upgrades[3]));
    EXPECT_THAT(*upgrades.GetAbilityUpgrades("Fire"), ElementsAre(upgrades[2]));
    EXPECT_EQ(upgrades.GetUnitUpgrades("Fire"), nullptr);
    // The upgrade u4 names nothing, and it is not filed under an empty name.
    EXPECT_EQ(upgrades.GetUnitUpgrades(""), nullptr);
}

TEST_F(CatalogTest, AnUnknownPlayerIsCreatedOnceAndOthersStayPut) {
    PlayerData& players = Load("{}").PlayerData;
    const PlayerInfo& local = players.DefaultPlayerInfo();
    players.GetPlayerInfo(7).Gold = 5;
    // The gold set above is still there, so the second call found the stored player and did not
    // create another.
    EXPECT_EQ(players.GetPlayerInfo(7).Gold, 5);
    EXPECT_EQ(players.GetPlayerInfo(7).Team(), 7);
    EXPECT_EQ(players.GetPlayerInfo(-1).Team(), -1);
    // The address is compared, not the value: adding player 7 must not move existing entries,
    // because callers keep references to them.
    EXPECT_EQ(&players.GetPlayerInfo(1), &local);
    // One error for three calls with 7 shows that it is logged only on creation. Neither -1 nor
    // the default player 1 is reported.
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot find player info for 7"));
}

}  // namespace
}  // namespace QELM::Engine
