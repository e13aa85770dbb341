/*
 * Checks the conversion between schema names and the names used in text, in both directions, for
 * enumeration values and for oneof cases.
 */
#include <gtest/gtest.h>
#include <qelm/engine/data.pb.h>

#include "schema/records/TextNames.h"

namespace QELM::Records {
namespace {

namespace proto = qelm::engine::proto;

// Words are joined with capitals, as in CANNON_V2 to CannonV2. Capitals inside a mixed word stay,
// and a prefix that repeats the enumeration's name is dropped, which leaves only "Unknown" in the
// last row.
TEST(TextNames, EnumerationValuesGoBothWays) {
    const struct {
        std::string schemaName;
        const char* textName;
    } cases[] = {
        {"BehaviorComponent.GENERIC_CONTROLLABLE_UNIT", "GenericControllableUnit"},
        {"BehaviorComponent.TD_CreepNoEngage", "TdCreepNoEngage"},
        {"Ability.CANNON_V2", "CannonV2"},
        {"Ability.NONE_ABILITY_TYPE", "NoneAbilityType"},
        {"Ability.UI_BUTTON_POSITION_TYPE_UNKNOWN", "Unknown"},
    };
    const auto& pool = *proto::DataFile::descriptor()->file()->pool();
    for (const auto& c : cases) {
        // Protobuf scopes an enumeration value beside its type, so the full name holds the
        // enclosing message but not the enumeration.
        const auto* value = pool.FindEnumValueByName("qelm.engine.proto." + c.schemaName);
        ASSERT_NE(value, nullptr) << c.schemaName;
        EXPECT_EQ(EnumName(*value->type(), value->number()), c.textName);
        EXPECT_EQ(ParseEnum(*value->type(), c.textName), value->number());
    }

    using Time = proto::WeatherSettings::Time;
    // A number without a name is written as its digits.
    EXPECT_EQ(EnumName(static_cast<Time>(7)), "7");
    EXPECT_EQ(ParseEnum<Time>("NIGHT"), std::nullopt);
    EXPECT_EQ(ParseEnum<Time>("NIGHT", LetterCase::Ignore), proto::WeatherSettings::NIGHT);
}

TEST(TextNames, OneofCasesGoBothWays) {
    using Operation = proto::SiteOperation;
    EXPECT_EQ(CaseName<Operation>(Operation::kAbsoluteHeight), "AbsoluteHeight");
    // With no case set, the name is "None" and the number 0.
    EXPECT_EQ(CaseName<Operation>(Operation().oneof_site_operation_type_case()), "None");
    EXPECT_EQ(PascalCase("set_bounty_"), "SetBounty");

    const Oneof& kind = *Operation::descriptor()->oneof_decl(0);
    // A case is numbered by its field number in the schema, 102 for `orbit`.
    EXPECT_EQ(ParseCase(kind, "Orbit"), 102);
    EXPECT_EQ(ParseCase(kind, "None"), 0);
    EXPECT_EQ(ParseCase(kind, "orbit"), std::nullopt);
}

}  // namespace
}  // namespace QELM::Records
