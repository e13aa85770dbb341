/*
 * Loads units, weapons, abilities and search filters from JSON text and compares the converted
 * data, and the messages logged on the way, with what is expected. Loading builds the prototypes
 * and numbers the records; a separate Validate call then resolves references by name, and catalogs
 * differ in whether a bad one fails, is corrected or is just logged. The filter tests go from a
 * JSON record through the protobuf message to a UnitFilter, and then apply such filters to
 * hand-made units.
 */
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using UnitCatalogs = DataTest;

TEST_F(UnitCatalogs, PrototypesComeFromThePresentComponents) {
    // Load returns a reference to the shared data, so a reference to its member stays usable after
    // this statement.
    const UnitTypeData& units = Load(R"({"units": {
        "keep": {"cardId": 9, "components": {"unit": {"unitType": "STRUCTURE"},
            "shield": {"maxShield": 40}, "behavior": {"behaviorType": "TD_TOWER"},
            "unitBattleData": {"enemySearchRange": 3, "engageRadius": 2, "resetRadius": 1}}},
        "post": {"components": {"unitBattleData": {"enemySearchRange": 5}}}}})")
                                    .UnitTypeData;

    const UnitInfo& keep = *units.GetUnitInfo("keep");
    const auto behavior = keep.GetComponent<BehaviorComponent>();
    EXPECT_EQ(behavior.BehaviorType, BehaviorType::TdTower);
    // The three radii are read from unitBattleData, in the order enemySearchRange, engageRadius,
    // resetRadius, while the behavior type comes from the behavior record.
    EXPECT_EQ(std::tuple(behavior.DefenseRadius, behavior.EngageRadius, behavior.ResetRadius),
              std::tuple(3, 2, 1));
    EXPECT_EQ(keep.GetComponent<UnitShieldComponent>().MaxShield, 40);
    const auto type = keep.TypeInfo();
    EXPECT_EQ(std::tuple(type.UnitType, type.TypeId, type.CardId),
              std::tuple(UnitType::Structure, 1, 9));

    // This unit has no behavior record; its unitBattleData alone is enough to give it the
    // component.
    EXPECT_EQ(units.GetUnitComponentData<BehaviorComponent>("post").DefenseRadius, 5);
    // Asking for a component the unit lacks yields a default one, with 0 health here, instead of
    // an error. UnitHasComponent is what tells the two cases apart.
    EXPECT_EQ(units.GetUnitComponentData<UnitHealthComponent>(2).MaxHealth, 0);
    EXPECT_TRUE(units.UnitHasComponent(typeid(BehaviorComponent), "post"));
    EXPECT_FALSE(units.UnitHasComponent(typeid(UnitShieldComponent), "post"));
}

TEST_F(UnitCatalogs, TurningSpeedIsClampedInThePrototypeOnly) {
    const UnitTypeData& units = Load(R"({"units": {
        "a": {"components": {"turning": {"turningSpeed": -5}}},
        "b": {"components": {"turning": {"turningSpeed": 3000}}}}})")
                                    .UnitTypeData;
    // Only the negative speed is warned about; 3000 is lowered without a word.
    EXPECT_THAT(m_log.Warnings(),
                ElementsAre("Turning speed is <-5> for unit <a>. Are you sure this is expected?"));
    EXPECT_EQ(units.GetUnitComponentData<TurningComponent>(1).TurningSpeed, 0);
    EXPECT_EQ(units.GetUnitComponentData<TurningComponent>(2).TurningSpeed, FP(2879.984));
    // The record itself keeps the number from the file, so code that reads Proto sees 3000 where
    // the component holds 2879.984.
    EXPECT_EQ(units.GetUnitInfo(2)->Proto.components().turning().turning_speed(), 3000);
}

TEST_F(UnitCatalogs, EveryUnknownReferenceOfAUnitIsReported) {
    SharedData& data =
        Load(R"({"weapons": {"bow": {}}, "abilities": {"dash": {}}, "behaviors": {"calm": {}},
        "units": {"elf": {"references": {"weaponList": ["axe", "bow"], "abilityList": ["dash"],
                                         "behaviorList": ["calm", "rage"], "onStartAbility": "sing"}}}})");
    EXPECT_FALSE(data.UnitTypeData.Validate(data));
    // An unknown ability or weapon gives two messages, one from the lookup and one that names the
    // unit, but an unknown behavior gives one. The order is fixed too: start ability, weapons,
    // behaviors. The known names dash, bow and calm log nothing.
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(
            "Ability Data Error: Invalid name <sing> to get ability.",
            "Unit Data Validation Failed. Invalid ability reference <sing>. Unit name <elf>. Id "
            "<1>",
            "Weapon Data Error: Invalid name <axe> to get weapon id.",
            "Unit Data Validation Failed. Invalid weapon reference <axe>. Unit name <elf>. Id <1>",
            "Invalid behavior reference <rage>. Unit name <elf>."));
    const auto& references = data.UnitTypeData.GetUnitInfo(1)->Reference;
    // Unknown names stay in the list without an id, so a reader of these lists must expect
    // unresolved entries: axe has none, bow has 1.
    EXPECT_THAT(references.WeaponList, ElementsAre(DataReference("axe"), DataReference("bow", 1)));
    EXPECT_THAT(references.AbilityList, ElementsAre(DataReference("dash", 1)));
    EXPECT_THAT(references.BehaviorList,
                ElementsAre(DataReference("calm", 1), DataReference("rage")));
}

TEST_F(UnitCatalogs, BadWeaponsAreCorrectedWithoutFailing) {
    SharedData& data = Load(R"({"effects": {"hit": {"kill": {}}},
        "validators": {"a": {"waveStarted": {}}, "c": {"waveStarted": {}}},
        "weapons": {
            "w1": {"effectName": "hit", "criticalChance": 0.3},
            "w2": {"effectName": "hit", "criticalEffect": "hit", "criticalChance": 1.5},
            "w3": {"effectName": "miss", "stats": {"range": 2, "minimalRange": 3}},
            "w4": {"effectName": "hit", "criticalEffect": "hit", "criticalChance": 1,
                   "stats": {"range": 2, "minimalRange": 2}, "validators": ["a", "b", "c"]}}})");
    // Validation changes the weapons as it goes and still returns true, so the values checked
    // below are the corrected ones.
    EXPECT_TRUE(data.WeaponData.Validate(data));
    const std::string failed = "Weapon Data Validation Failed. Weapon ";
    // The fourth weapon sits on the bounds: a critical chance of 1 and a range equal to the
    // minimal range are both accepted, so its one message is about validator b.
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(
            failed + "has no critical effect defined but has a non-zero critical chance. Weapon "
                     "name <w1>. Id <1>",
            failed + "has a critical chance that are not in range [0, 1]. Value will be clamped. "
                     "Weapon name <w2>. Id <2>",
            "Effect Data Error: Invalid name <miss> to get Effect.",
            failed + "range must be greater or equal than minimal range. Weapon name <w3>. Id <3>",
            failed + "has an invalid validator <b>. Weapon name <w4>. Id <4>"));
    // With no critical effect the chance drops from 0.3 to 0, whereas 1.5 with an effect is
    // clamped to 1.
    EXPECT_EQ(data.WeaponData.GetWeaponInfo(1).CriticalChance, 0);
    EXPECT_EQ(data.WeaponData.GetWeaponInfo(2).CriticalChance, 1);
    EXPECT_EQ(data.WeaponData.GetWeaponInfo(2).CriticalEffectRef.Id, 1);
    // Here the unknown validator is removed from the list, unlike the references of units and
    // abilities, which are kept unresolved.
    EXPECT_THAT(data.WeaponData.GetWeaponInfo(4).Validators,
                ElementsAre(DataReference("a", 1), DataReference("c", 2)));
}

TEST_F(UnitCatalogs, AbilityFamiliesAreNumberedByName) {
    const AbilityData& abilities = Load(R"({"abilities": {"a": {"family": "Fire"}, "b": {},
        "c": {"family": "air"}, "d": {"family": "Fire"}}})")
                                       .AbilityData;
    std::vector<int> families;
    for (const auto& ability : abilities.Items()) {
        families.push_back(ability->AbilityFamily.Id);
    }
    // Names are sorted without regard to case, so air is 1 and Fire is 2 although Fire comes first
    // in the file. Abilities that share a family share its number, and 0 stands for no family.
    EXPECT_THAT(families, ElementsAre(2, 0, 1, 2));
}

TEST_F(UnitCatalogs, AnAbilityFailsOnItsEffectButKeepsAnUnknownValidator) {
    SharedData& data = Load(R"({"effects": {"rally": {"setRallyPoint": {}}}, "abilities": {
        "a": {"effect": "gone"},
        "b": {"abilityType": "TARGET", "castType": "MANUAL", "effect": "rally", "Validators": ["v"]}}})");
    EXPECT_FALSE(data.AbilityData.Validate(data));
    // The first four messages belong to a, which has no type, no cast type and an unknown effect.
    // The last is for b, whose unknown validator is logged by the lookup alone.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Ability Data Validation Failed: Unknown Ability Type <a>",
                            "Ability Data Validation Failed: Unknown Ability Cast Type <a>",
                            "Effect Data Error: Invalid name <gone> to get Effect.",
                            "Ability Data Validation Failed:Ability Name <a>.",
                            "Validator Data Error: Invalid name <v> to get validator."));
    // The flag follows from the effect that b names, which is a setRallyPoint; nothing in the
    // ability's own record says so.
    EXPECT_TRUE(data.AbilityData.GetAbility(2).IsRallyAbility);
    EXPECT_THAT(data.AbilityData.GetAbility(2).ValidatorRefs, ElementsAre(DataReference("v")));
}

UnitFilter Filter(std::string_view json) {
    return UnitFilterExtensions::ToUnitFilter(Records::ParseJson<Proto::SearchFilter>(json));
}

TEST_F(UnitCatalogs, FilterConversionTellsAbsentFromEmptyAndSurvivesBadFlags) {
    // An unset message field reads as protobuf's default instance and gives a plain UnitFilter(),
    // whereas a record that is present but empty gets the sort order checked on the next line.
    EXPECT_EQ(UnitFilterExtensions::ToUnitFilter(Proto::Weapon().target_filter()), UnitFilter());
    EXPECT_EQ(Filter("{}").PrimarySortOrder, Proto::SearchFilter::HIGHEST_FIRST);

    // The number 7 matches no flag: it is logged and read as Allowed, and the rest of the filter
    // is still converted. The secondary key comes without an order, which then becomes
    // LOWEST_FIRST.
    const UnitFilter filter = Filter(R"({"invulerable": "EXCLUDED", "ally": 7,
                                         "secondarySortKeys": {"key": "VITALS"}})");
    EXPECT_EQ(filter.Invulnerable, UnitFilterFlag::Excluded);
    EXPECT_EQ(filter.Ally, UnitFilterFlag::Allowed);
    EXPECT_EQ(filter.SecondarySortKey, Proto::SearchFilter::VITALS);
    EXPECT_EQ(filter.SecondarySortOrder, Proto::SearchFilter::LOWEST_FIRST);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Unhandled flag type: 7")));

    const Proto::SearchFilter back = UnitFilterExtensions::ToProto(filter);
    EXPECT_EQ(back.invulerable(), Proto::SearchFilter::EXCLUDED);
    // The way back is not complete: the secondary sort key set above is not written to the
    // message.
    EXPECT_FALSE(back.has_secondary_sort_keys());
}

// Give changes a default unit so that it has the property, and Deny so that it lacks it; an empty
// lambda means the default unit already fits. The viewer is a default unit of team 1 and player 1.
// So an ally is a teammate of another player, not one's own unit, and team 0 is neutral and not an
// enemy.
TEST(UnitFilter, EachFlagTestsItsOwnProperty) {
    struct Unit {
        UnitComponent Identity{.TeamId = 1, .PlayerId = 1, .Info = {}};
        UnitStatsComponent Stats;
    };
    const struct {
        const char* Flag;
        // The lambdas in the table capture nothing, which is what lets them convert to plain
        // function pointers.
        void (*Give)(Unit&);
        void (*Deny)(Unit&);
    } cases[] = {
        {"player", [](Unit&) {}, [](Unit& u) { u.Identity.PlayerId = 2; }},
        {"ally", [](Unit& u) { u.Identity.PlayerId = 2; }, [](Unit&) {}},
        {"enemy", [](Unit& u) { u.Identity.TeamId = -1; }, [](Unit& u) { u.Identity.TeamId = 0; }},
        {"neutral", [](Unit& u) { u.Identity.TeamId = 0; }, [](Unit&) {}},
        {"unit", [](Unit&) {}, [](Unit& u) { u.Identity.Info.UnitType = UnitType::Missile; }},
        {"missile", [](Unit& u) { u.Identity.Info.UnitType = UnitType::Missile; }, [](Unit&) {}},
        {"structure", [](Unit& u) { u.Identity.Info.UnitType = UnitType::Structure; },
         [](Unit&) {}},
        {"air", [](Unit& u) { u.Stats.UnitState.Set(UnitStateFlags::Air, true); }, [](Unit&) {}},
        {"ground", [](Unit& u) { u.Stats.UnitState.Set(UnitStateFlags::Ground, true); },
         [](Unit&) {}},
        {"invulerable", [](Unit& u) { u.Stats.UnitState.Immortal.StaticCount = 1; }, [](Unit&) {}},
        {"stealth", [](Unit& u) { u.Stats.UnitState.Stealth.DynamicCount = 2; }, [](Unit&) {}},
        {"alive", [](Unit&) {}, [](Unit& u) { u.Stats.MarkDeath(true); }},
    };
    const auto includes = [](const UnitFilter& filter, void (*change)(Unit&)) {
        Unit target;
        // The state is set before the change is applied, so that a case can replace it, as the
        // Removing check at the end does.
        target.Stats.EntityState = EntityState::Normal;
        change(target);
        return UnitFilterExtensions::Includes(filter, Unit().Identity, target.Identity,
                                              target.Stats);
    };
    for (const auto& c : cases) {
        const UnitFilter required = Filter(fmt::format(R"({{"{}": "REQUIRED"}})", c.Flag));
        const UnitFilter excluded = Filter(fmt::format(R"({{"{}": "EXCLUDED"}})", c.Flag));
        // Both directions are tested for each flag: REQUIRED must accept Give and refuse Deny, and
        // EXCLUDED the reverse. A filter that read a neighbouring property would fail at least one
        // of them.
        EXPECT_TRUE(includes(required, c.Give) && !includes(required, c.Deny)) << c.Flag;
        EXPECT_TRUE(!includes(excluded, c.Give) && includes(excluded, c.Deny)) << c.Flag;
    }
    // Even a filter without conditions leaves out a unit that is being removed.
    EXPECT_FALSE(includes({}, [](Unit& u) { u.Stats.EntityState = EntityState::Removing; }));
}

}  // namespace
}  // namespace QELM::Engine
