/*
 * Checks that maps in records keep the order in which their keys first came and hold one entry for
 * each key, whether they were read from JSON, read from binary or merged. The first tests run the
 * same data through these routes and compare the resulting key order. The later ones exercise the
 * map functions, through reflection for every map that the schema reaches from DataFile, and
 * through the typed helpers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"
#include "schema/records/MapFields.h"
#include "schema/records/Maps.h"
#include "schema/records/OrderedMaps.h"
#include "tests/schema/records/RecordSamples.h"

namespace QELM::Records {
namespace {

namespace proto = qelm::engine::proto;
using testing::ElementsAre;

// Joins the keys in stored order, so one comparison checks both content and order. That is
// unambiguous only with keys of one letter. `map` is the schema name, such as spawn_waves, and
// must exist in the record's type.
std::string KeysOf(const Record& record, const std::string& map) {
    std::string keys;
    for (const MapEntry& entry :
         MapEntries(record, *record.GetDescriptor()->FindFieldByName(map))) {
        keys += entry.Key;
    }
    return keys;
}

void CollectMaps(const RecordType& type, std::set<const RecordType*>& visited,
                 std::vector<const Field*>& maps) {
    // Record types can contain themselves, as expressions do, so a type already seen ends the
    // walk. Without this the recursion would not stop.
    if (!visited.insert(&type).second) {
        return;
    }
    for (int i = 0; i < type.field_count(); ++i) {
        const Field& field = *type.field(i);
        // Protobuf's own maps are collected as well, so that the test using this list can refuse
        // them.
        if (IsMap(field) || field.is_map()) {
            maps.push_back(&field);
        }
        // Null for fields that hold plain values, which have nothing further to walk.
        if (field.message_type() != nullptr) {
            CollectMaps(*field.message_type(), visited, maps);
        }
    }
}

// The key order is neither alphabetical nor its reverse, so a map that sorts its keys would be
// noticed. Merging the file with itself must leave the order alone and add no second entry.
TEST(Maps, EveryMapKeepsItsOrderThroughEveryOperation) {
    const auto file = ParseJson<proto::DataFile>(R"({
        "units": {"q": {}, "c": {}, "x": {}, "a": {}, "m": {}, "z": {}, "b": {}, "k": {}},
        "actors": {"s": {"modelActor": {"hostSites": {"q": {}, "c": {}, "x": {}, "a": {}}}}},
        "spawnWaves": {"q": {}, "c": {}, "x": {}, "a": {}, "m": {}, "z": {}, "b": {}, "k": {}}})");
    for (const auto& result : {file, ParseJson<proto::DataFile>(ToJson(file)),
                               ParseBinary<proto::DataFile>(ToBinary(file)),
                               Merged(proto::DataFile(), file), Merged(file, file)}) {
        EXPECT_EQ(KeysOf(result, "units"), "qcxamzbk");
        EXPECT_EQ(KeysOf(result, "spawn_waves"), "qcxamzbk");
        EXPECT_EQ(KeysOf(At(result.actors(), "s").model_actor(), "host_sites"), "qcxa");
    }
}

// "z" stays first but holds only bonusGold, since its later value replaces the earlier one and is
// not joined with it. "a" becomes empty for the same reason, and the new "b" goes to the end.
TEST(Maps, ARepeatedKeyKeepsItsFirstPlaceAndTakesItsLastValueWhole) {
    const std::string first = R"("z": {"totalGold": 1}, "m": {}, "a": {"totalGold": 1})";
    const std::string second = R"("z": {"bonusGold": 2}, "b": {}, "a": {})";
    const auto read = [](const std::string& waves) {
        return ParseJson<proto::DataFile>(R"({"spawnWaves": {)" + waves + "}}");
    };
    // Four routes to one result: a key repeated in one object, the map given twice under both its
    // names, a merge of two records, and two binary forms joined end to end.
    for (const auto& result :
         {read(first + "," + second), read(first + R"(}, "spawn_waves": {)" + second),
          Merged(read(first), read(second)),
          ParseBinary<proto::DataFile>(ToBinary(read(first)) + ToBinary(read(second)))}) {
        EXPECT_EQ(ToJson(result),
                  R"({ "spawnWaves": { "z": { "bonusGold": 2 }, "m": { }, "a": { }, "b": { } } })");
    }
}

// Repeated keys sit in a map within a list element, in a map within a wave, and in the value that
// replaces an earlier "b".
TEST(Maps, DuplicatesFoldAtEveryDepth) {
    const auto file = ParseJson<proto::DataFile>(R"({"spawnWaves": {"w": {
        "spawnLanes": [{"deprecated_spawn_groups": {"y": {}, "x": {}, "y": {}}}],
        "deprecated_lanes": {"b": {}, "a": {}, "b": {"deprecated_spawn_groups": {"g": {}, "g": {}}}}}}})");
    const proto::SpawnWave& wave = *Find(file.spawn_waves(), "w");
    EXPECT_EQ(KeysOf(wave.spawn_lanes(0), "deprecated_spawn_groups"), "yx");
    EXPECT_EQ(KeysOf(wave, "deprecated_lanes"), "ba");
    // This is the second "b", which won over the empty first one. Its own doubled "g" must be
    // folded as well.
    EXPECT_EQ(KeysOf(*Find(wave.deprecated_lanes(), "b"), "deprecated_spawn_groups"), "g");
}

TEST(Maps, MergingFoldsWhatItBringsInAtEveryDepth) {
    auto actor = ParseJson<proto::Actor>(R"({"unitActor": {"hostSites": {"a": {}, "b": {}}}})");
    Merge(actor, ParseJson<proto::Actor>(R"({"unitActor": {"hostSites": {"c": {}, "a": {}}}})"));
    // Keys already present keep their places and new ones follow, so "a", "b" merged with "c", "a"
    // gives "abc".
    EXPECT_EQ(KeysOf(actor.unit_actor(), "host_sites"), "abc");

    // Records built by hand may hold a key twice until they are merged somewhere.
    proto::DataFile source;
    auto& sites = *FindOrAdd(*source.mutable_actors(), "x").mutable_model_actor();
    for (const char* key : {"q", "p", "q"}) {
        // Append does not look for an existing key, so the map now really holds "q" twice, unlike
        // one filled through FindOrAdd.
        OrderedMaps::Append(sites, *sites.GetDescriptor()->FindFieldByName("host_sites"), key);
    }
    proto::DataFile target = ParseJson<proto::DataFile>(R"({"actors": {"x": {}, "y": {}}})");
    // "x" exists in the target, so its value is replaced whole. The replacement must be folded on
    // the way in, which turns q, p, q into "qp".
    Merge(target, source);
    EXPECT_EQ(KeysOf(target, "actors"), "xy");
    EXPECT_EQ(KeysOf(At(target.actors(), "x").model_actor(), "host_sites"), "qp");
}

// The binary form may leave out the key or the value of an entry. A missing key reads as the empty
// string and a missing value as an empty record, and such an entry takes its place in the order
// like any other.
TEST(Maps, AnEntryWithoutItsPartsIsAnEmptyRecordUnderTheEmptyKey) {
    const auto file = ParseBinary<proto::DataFile>(Tests::Bytes({0x0A, 0, 0x82, 2, 0}));
    EXPECT_TRUE(
        Equals(file, ParseJson<proto::DataFile>(R"({"units": {"": {}}, "spawnWaves": {"": {}}})")));

    const auto late = ParseBinary<proto::DataFile>(Tests::Bytes({0x0A, 3, 0x0A, 1, 'b', 0x0A, 0}));
    EXPECT_EQ(ToJson(late), R"({ "units": { "b": { }, "": { } } })");
}

TEST(Maps, ReflectionReachesEveryMapOfTheSchema) {
    std::set<const RecordType*> visited;
    std::vector<const Field*> maps;
    CollectMaps(*proto::DataFile::descriptor(), visited, maps);
    // Pins the number of maps reachable from DataFile. A schema change that adds or removes one
    // has to change this number too.
    EXPECT_EQ(maps.size(), 19u);

    for (const Field* map : maps) {
        SCOPED_TRACE(map->full_name());
        // A protobuf map would change its order from run to run.
        ASSERT_FALSE(map->is_map());
        auto& factory = *google::protobuf::MessageFactory::generated_factory();
        // New returns a record that the caller owns. Going through the prototype gives the type
        // that contains the map without naming it in code.
        const std::unique_ptr<Record> record(factory.GetPrototype(map->containing_type())->New());
        // Kept across the additions and the removal below, to show that an entry stays at its
        // address.
        const Record& value = FindOrAddInMap(*record, *map, "c");
        // The second "c" finds the entry already there, so the keys are c, d, b, a, and c, b, a
        // once "d" is removed.
        for (const char* key : {"d", "b", "c", "a"}) {
            FindOrAddInMap(*record, *map, key);
        }
        EXPECT_TRUE(RemoveFromMap(*record, *map, "d"));
        // A second removal finds nothing and says so.
        EXPECT_FALSE(RemoveFromMap(*record, *map, "d"));

        EXPECT_EQ(KeysOf(*record, map->name()), "cba");
        EXPECT_EQ(FindInMap(*record, *map, "c"), &value);
        EXPECT_EQ(FindInMap(*record, *map, "d"), nullptr);
        EXPECT_EQ(value.GetDescriptor(), &MapValueType(*map));
    }
}

TEST(Maps, TypedHelpersFindAddAndIndexByKey) {
    auto file = ParseJson<proto::DataFile>(R"({"units": {"b": {"level": 2}, "a": {}, "B": {}}})");
    EXPECT_EQ(Find(file.units(), "b")->level(), 2);
    EXPECT_EQ(Find(file.units(), "c"), nullptr);
    EXPECT_EQ(At(file.units(), "b").level(), 2);
    // Find answers a missing key with null, At with an exception.
    EXPECT_THROW(At(file.units(), "c"), Platform::KeyNotFoundError);

    // The index points into the record itself, as the comparison with Find shows, so it is usable
    // only while the file and its entries exist. "b" and "B" are different keys, hence three
    // entries.
    const auto index = Index(*file.mutable_units());
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.at("b"), Find(*file.mutable_units(), "b"));
    std::string keys;
    for (const auto& [key, value] : Entries(file.units())) {
        keys += key;
        EXPECT_EQ(&value, Find(file.units(), key));
    }
    EXPECT_EQ(keys, "baB");

    FindOrAdd(*file.mutable_spawn_waves(), "z").set_total_gold(7);
    FindOrAdd(*file.mutable_spawn_waves(), "a");
    // The second call returns the existing wave with its 7 gold and does not start a new one.
    EXPECT_EQ(FindOrAdd(*file.mutable_spawn_waves(), "z").total_gold(), 7);
    EXPECT_EQ(KeysOf(file, "spawn_waves"), "za");
    EXPECT_EQ(Find(file.spawn_waves(), "c"), nullptr);
}

}  // namespace
}  // namespace QELM::Records
