/*
 * Loads validator records from JSON text and checks their kind, their converted ranges and the
 * findings of Validate. Loading picks the type by the key that is present and gives out ids;
 * Validate then resolves names and follows combine lists to look for cycles. Its findings go to
 * the log and do not make it return false, so the tests read them through TakeErrors.
 */
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using Validators = DataTest;

TEST_F(Validators, KindsMatchByNameAndARecordWithoutOneTakesNoId) {
    // The order matters: each name must stand where its ValidatorType value falls, counted from 1,
    // because the loop compares the loaded type with a running number.
    const char* const kinds[] = {
        "unitWithinRange", "nearbyUnitHealth", "healthValue", "troopAmount", "expression",
        "unitFilter",      "unitType",         "combine",     "unitEngaged", "locationIsLane",
        "unitAiBehavior",  "waveStarted",      "unitStats"};
    int type = 0;
    for (const char* kind : kinds) {
        const SharedData& data = Load(fmt::format(
            R"({{"validators": {{"a": {{}}, "b": {{"negate": true, "{}": {{}}}}}}}})", kind));
        // Validator "a" has no kind and takes no id, which leaves 1 for "b".
        const ValidatorBase& validator = data.ValidatorData.GetValidator(1);
        EXPECT_EQ(validator.Type(), static_cast<ValidatorType>(++type)) << kind;
        EXPECT_TRUE(validator.Negate) << kind;
        EXPECT_THAT(TakeErrors(), ElementsAre("Validator Load Error: Invalid type <None> of <a>"));
    }
}

TEST_F(Validators, RangesAreConvertedAndAnAbsentOneIsZero) {
    const ValidatorData& validators =
        Load(R"({"validators": {"v": {"nearbyUnitHealth": {"range": 2.5,
        "healthValueRange": {"min": 0.25, "max": 0.5}, "checkHealthUnitRange": {"min": 1, "max": 4},
        "searchFilter": {"ally": "REQUIRED"}}}}})")
            .ValidatorData;
    const auto& nearby = validators.GetValidator<ValidatorNearbyUnitHealth>(1);
    EXPECT_EQ(nearby.Range, 2.5);
    EXPECT_EQ(nearby.HealthValueRange, (FRangeInterval{0.25, 0.5}));
    EXPECT_EQ(nearby.CheckHealthUnitRange, (RangeInterval<int>{1, 4}));
    EXPECT_EQ(nearby.UnitCountRange, RangeInterval<int>());
    EXPECT_EQ(nearby.UnitFilter.Ally, UnitFilterFlag::Required);
    // Asking for the wrong kind throws; it does not return null.
    EXPECT_THROW(validators.GetValidator<ValidatorCombine>("v"), Platform::InvalidCastError);
}

TEST_F(Validators, FindingsAreLoggedButDoNotFail) {
    SharedData& data = Load(R"({"units": {"orc": {}}, "validators": {
        "A": {"combine": {"validatorList": ["B", "gone", "orc", "orc"]}},
        "B": {"combine": {"validatorList": ["orc", "A"]}},
        "empty": {"combine": {}},
        "imp": {"unitType": {"unitTypeName": "imp"}},
        "orc": {"unitType": {"unitTypeName": "orc"}},
        "outer": {"combine": {"validatorList": ["A"]}}}})");
    EXPECT_TRUE(data.ValidatorData.Validate(data));
    const std::string failed = "Validator data validation failed. ";
    const std::string empty =
        failed + "Combine Validator <empty> does not have any element in the list.";
    const std::string fromA = failed + "Combine Validator <A> has circular dependencies. A->B->A";
    // Two passes show in the order. The first goes through the records and logs gone, empty and
    // imp; the second follows the lists, so empty appears again. The walk from outer runs into the
    // ring of A and repeats A's message, but outer itself is not called circular.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Validator Data Error: Invalid name <gone> to get validator.", empty,
                            failed + "UnitType Validator <imp> has invalid unit type <imp>.", fromA,
                            failed + "Combine Validator <B> has circular dependencies. B->A->B",
                            empty, fromA));
    // The unknown name is dropped and the repeated one kept twice.
    EXPECT_THAT(
        data.ValidatorData.GetValidator<ValidatorCombine>("A")->ValidatorRefList,
        ElementsAre(DataReference("B", 2), DataReference("orc", 5), DataReference("orc", 5)));
    EXPECT_EQ(data.ValidatorData.GetValidator<ValidatorUnitType>("orc")->UnitRef.Id, 1);
}

TEST_F(Validators, SharedCombinationsCannotStallTheCycleCheck) {
    // Each rung doubles the ways down to the last validator, which lists `lastMember`.
    const auto checkLadder = [&](int rungs, std::string_view lastMember) {
        std::string records = R"("leaf": {"waveStarted": {}})";
        const auto add = [&](int rung, const std::string& members) {
            records +=
                fmt::format(R"(, "v{}": {{"combine": {{"validatorList": [{}]}}}})", rung, members);
        };
        // Each validator lists the next one twice, so 40 rungs give 2^40 ways down, about 10^12,
        // far too many to walk one by one.
        for (int i = 0; i < rungs; ++i) {
            add(i, fmt::format(R"("v{0}", "v{0}")", i + 1));
        }
        add(rungs, fmt::format(R"("{}")", lastMember));
        SharedData& data = Load(fmt::format(R"({{"validators": {{{}}}}})", records));
        EXPECT_TRUE(data.ValidatorData.Validate(data));
        return TakeErrors();
    };
    EXPECT_THAT(checkLadder(40, "leaf"), IsEmpty());
    // The validator v2 lists itself. Its cycle is reported once for each way to it: 4 from v0, 2
    // from v1 and 1 from v2.
    EXPECT_THAT(checkLadder(2, "v2"), testing::SizeIs(4 + 2 + 1));

    const std::vector<std::string> errors = checkLadder(40, "v0");
    // The last rung leads back to v0, so all 41 validators, v0 to v40, lie on a cycle and each
    // must be named. The closing bracket keeps v1 from matching v10.
    for (int i = 0; i <= 40; ++i) {
        EXPECT_THAT(errors,
                    testing::Contains(testing::HasSubstr(fmt::format("<v{}> has circular", i))));
    }
}

}  // namespace
}  // namespace QELM::Engine
