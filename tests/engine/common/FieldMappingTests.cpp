/*
 * Tests two ways of filling described C++ fields from JSON: JsonUtil for the members of an object,
 * and SystemConfigurator for the static fields of classes looked up by name. Both work through the
 * tables that the sample types build in Describe. They differ in order and strictness: JsonUtil
 * follows the JSON and the configurator follows the table. The tests therefore check which fields
 * were set before a failure as well as the logged messages.
 */
#include <gmock/gmock.h>

#include "engine/common/JsonUtil.h"
#include "engine/common/SystemConfigurator.h"
#include "engine/common/Types.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine::Common {

enum class SampleGait { Walk, Run };

struct SampleUnit {
    FP Speed;
    FVector Offset;
    Vector2 Size;
    SampleGait Gait = SampleGait::Walk;
    // Starts at 1 and not 0, so the mapping test can tell that the unsupported type was left alone
    // when the JSON offers 5.
    uint32_t Mask = 1;
    int Cost = 0;
    Platform::Value Extra;

    static void Describe(Platform::FieldTable<SampleUnit>& table) {
        table.Field("Speed", &SampleUnit::Speed)
            .Field("Offset", &SampleUnit::Offset)
            .Field("Size", &SampleUnit::Size)
            .Field("Gait", &SampleUnit::Gait)
            .Field("Mask", &SampleUnit::Mask)
            .Field("Cost", &SampleUnit::Cost)
            .Field("Extra", &SampleUnit::Extra);
    }
};

struct SampleTuning {
    static inline uint8_t Level;
    static inline FP Speed;
    static inline FVector2 Anchor;
    static inline Platform::Value Anything;

    // The order of these entries matters: the configurator assigns and reports in this order,
    // whatever the order in the JSON.
    static void Describe(Platform::FieldTable<SampleTuning>& table) {
        table.StaticField("Level", &Level)
            .StaticField("Speed", &Speed)
            .StaticField("Anchor", &Anchor)
            .StaticField("Anything", &Anything);
    }
};

namespace {

using Platform::ParseJson;
using testing::ElementsAre;

TEST(JsonUtil, MapsByFieldTypeAndGoesOnPastWhatDoesNotFit) {
    const Tests::LogCapture log;
    SampleUnit unit;
    const std::string_view excluded[] = {"Cost"};
    // The misspelt name and the unsupported Mask are each logged and passed over. Cost is
    // excluded, so it keeps 0 without a message. The whole number 2 is accepted here for the
    // fixed-point Speed.
    JsonUtil::MapObject(unit, ParseJson(R"({"Nmae": 1, "Speed": 2, "Offset": [1, 2, 3], "Mask": 5,
        "Size": [4, 5], "Gait": "Run", "Cost": 9, "Extra": 0.5})"),
                        excluded);

    EXPECT_EQ(unit.Speed, 2);
    EXPECT_EQ(unit.Offset, FVector(1, 2, 3));
    EXPECT_EQ(unit.Size, Vector2(4, 5));
    EXPECT_EQ(unit.Gait, SampleGait::Run);
    EXPECT_EQ(unit.Mask, 1u);
    EXPECT_EQ(unit.Cost, 0);
    EXPECT_EQ(Platform::FromValue<FP>(unit.Extra), FP::Half);
    EXPECT_THAT(
        log.Errors(),
        ElementsAre("JsonUtil Error: Invalid field name <Nmae>.",
                    "JsonUtil error: Assigning field type <unsigned int> is not supported."));
}

TEST(JsonUtil, AnUnknownEnumerationMemberEndsTheMapping) {
    SampleUnit unit;
    // Fields are taken in the order of the JSON: Cost is set before the unknown member throws, and
    // Speed, which comes after it, is never reached.
    EXPECT_THROW(JsonUtil::ParseFrom(unit, ParseJson(R"({"Cost": 3, "Gait": "Fly", "Speed": 1})")),
                 Platform::Error);
    EXPECT_EQ(unit.Cost, 3);
    EXPECT_EQ(unit.Speed, 0);
}

class SystemConfiguratorTest : public testing::Test {
protected:
    SystemConfiguratorTest() {
        // Classes are found by name, so they have to be registered before a configuration is
        // applied. Static fields outlive a test, so those that the tests check are set back here.
        Platform::RegisterTypes<SampleTuning, SampleUnit>();
        SampleTuning::Level = 0;
        SampleTuning::Speed = 0;
        SampleTuning::Anchor = {};
    }

    static void Configure(std::string_view json) {
        SystemConfigurator().ConfigAllSystems(ParseJson(json));
    }

    static void ConfigureBlocks(const std::string& blocks) {
        Configure(R"({"Namespace": "QELM.Engine.Common", "SystemList": [)" + blocks + "]}");
    }

    Tests::LogCapture Logged;
};

TEST_F(SystemConfiguratorTest, SetsStaticFieldsAndWarnsOfThoseItCannot) {
    Configure(R"({"SystemList": [{"ClassName": "SampleTuning",
        "Fields": {"Level": 300, "Anchor": [1, 2], "Anything": 1}}]})");

    // Level is one byte wide, so 300 wraps around to 300 - 256 = 44.
    EXPECT_EQ(SampleTuning::Level, 44);
    EXPECT_EQ(SampleTuning::Anchor, FVector2(1, 2));
    EXPECT_THAT(Logged.Errors(),
                ElementsAre("Config File Error. Namespace cannot be found. Using native default."));
    EXPECT_THAT(Logged.Warnings(),
                ElementsAre("Config File Error. Missing information in data file for field <Speed> "
                            "in <QELM.Engine.Common.SampleTuning>.",
                            "Config Error. Unsupported type of field <Anything> in class "
                            "<QELM.Engine.Common.SampleTuning>"));
}

TEST_F(SystemConfiguratorTest, AnIntegerForAFixedPointFieldEndsTheBlockInDeclarationOrder) {
    // Level comes last in the JSON but first in the table, so it is set to 3. Speed then fails,
    // because the configurator wants a number with a fraction part such as 2.5, and Anchor is not
    // reached although it was written first.
    ConfigureBlocks(
        R"({"ClassName": "SampleTuning", "Fields": {"Anchor": [1, 2], "Speed": 2, "Level": 3}})");

    EXPECT_EQ(SampleTuning::Level, 3);
    EXPECT_EQ(SampleTuning::Speed, 0);
    EXPECT_EQ(SampleTuning::Anchor, FVector2::zero);
    EXPECT_THAT(Logged.Errors(),
                ElementsAre("Config File Error. Corrupted block skipped. List index: 0"));
}

TEST_F(SystemConfiguratorTest, ABadBlockDoesNotStopTheNext) {
    // The blocks fail in different ways: an unknown class, no Fields, and a class without static
    // fields. In the last block only Anchor is refused, since no vector has five parts, and Speed
    // is still set.
    ConfigureBlocks(R"({"ClassName": "Nowhere"},
        {"ClassName": "SampleTuning"},
        {"ClassName": "SampleUnit", "Fields": {"Speed": 1.0}},
        {"ClassName": "SampleTuning", "Fields": {"Speed": 2.5, "Anchor": [1, 2, 3, 4, 5]}})");

    EXPECT_EQ(SampleTuning::Speed, 2.5);
    EXPECT_THAT(
        Logged.Errors(),
        ElementsAre("Config Error. Class type of <QELM.Engine.Common.Nowhere> cannot be found.",
                    "Config File Error. Corrupted block skipped. List index: 1",
                    "Config File Error. Corrupted block skipped. List index: 2",
                    "Config File Error. Invalid array type with length <5> for field <Anchor> in "
                    "class <QELM.Engine.Common.SampleTuning>"));
}

TEST_F(SystemConfiguratorTest, ReportsAMissingListAndABadNamespace) {
    // An empty list is valid and logs nothing, so the first error below comes from the second
    // call, which has no list at all.
    ConfigureBlocks("");
    Configure(R"({"Namespace": "QELM"})");
    // A namespace that is not text is reported and then taken as empty, so the class is looked up
    // with just a dot before its name and is not found.
    Configure(R"({"Namespace": 1, "SystemList": [{"ClassName": "SampleTuning"}]})");

    EXPECT_THAT(Logged.Errors(),
                ElementsAre("Config File Error. SystemList cannot be found Using native default.",
                            "Jcast error: Invalid JsonType <Int> to cast to string.",
                            "Config Error. Class type of <.SampleTuning> cannot be found."));
}

}  // namespace
}  // namespace QELM::Engine::Common
