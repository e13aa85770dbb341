#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "qelm/engine/data.pb.h"

namespace qelm::engine::proto {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

using Fields = std::vector<const FieldDescriptor*>;

void CollectFields(const Descriptor& record, Fields& fields) {
    // A map entry, plain or ordered, is no record of its own.
    if (record.name().ends_with("Entry")) {
        return;
    }
    for (int i = 0; i < record.field_count(); ++i) {
        fields.push_back(record.field(i));
    }
    for (int i = 0; i < record.nested_type_count(); ++i) {
        CollectFields(*record.nested_type(i), fields);
    }
}

/// Every field that a module can hold: the module's own file imports all the others.
Fields ModuleFields() {
    std::vector<const FileDescriptor*> files = {DataFile::descriptor()->file()};
    for (int i = 0; i < files[0]->dependency_count(); ++i) {
        files.push_back(files[0]->dependency(i));
    }
    Fields fields;
    for (const FileDescriptor* file : files) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            CollectFields(*file->message_type(i), fields);
        }
    }
    return fields;
}

bool PathExists(const Descriptor* record, std::string_view path) {
    for (const auto step : std::views::split(path, '.')) {
        const std::string name(step.begin(), step.end());
        const FieldDescriptor* field = record ? record->FindFieldByName(name) : nullptr;
        if (!field) {
            return false;
        }
        record = field->message_type();
    }
    return true;
}

// The size moves with nearly any change of a name, a type or a JSON key, all of which saved game
// data depends on.
TEST(EngineSchema, EffectAndActorDescriptorsKeepTheirSize) {
    const struct {
        const Descriptor* record;
        size_t bytes;
    } cases[] = {{Effect::descriptor(), 19422}, {Actor::descriptor(), 14037}};
    for (const auto& c : cases) {
        FileDescriptorProto file;
        c.record->file()->CopyTo(&file);
        EXPECT_EQ(file.ByteSizeLong(), c.bytes) << file.name();
    }
}

// A field without presence could not override its parent's value, or a default, with 0.
TEST(EngineSchema, EverySingleFieldHasPresenceUnderItsOwnName) {
    for (const FieldDescriptor* field : ModuleFields()) {
        if (field->is_repeated()) {
            continue;
        }
        const auto* oneof = field->real_containing_oneof();
        ASSERT_NE(oneof, nullptr) << field->full_name();
        if (oneof->name().starts_with("dummy_")) {
            EXPECT_EQ(oneof->name(), "dummy_oneof_for_" + field->name()) << field->full_name();
        }
    }
}

// Modules are read with unknown keys skipped, so a lost key would drop old data without a word.
TEST(EngineSchema, DeprecatedFieldsKeepTheirOldJsonKeys) {
    int deprecated = 0;
    for (const FieldDescriptor* field : ModuleFields()) {
        if (field->name().starts_with("deprecated_")) {
            ++deprecated;
            EXPECT_FALSE(field->json_name().starts_with("deprecated")) << field->full_name();
        }
    }
    EXPECT_EQ(deprecated, 31);
}

TEST(EngineSchema, WavesReadAndWriteAsAMapThatKeepsItsOrder) {
    // Field 32 twice: "b" with 7 gold, then "a" with 9.
    const std::string bytes =
        "\x82\x02\x07\x0A\x01\x62\x12\x02\x10\x07"
        "\x82\x02\x07\x0A\x01\x61\x12\x02\x10\x09";
    DataFile module;
    ASSERT_TRUE(module.ParseFromString(bytes));
    ASSERT_EQ(module.spawn_waves_size(), 2);
    EXPECT_EQ(module.spawn_waves(0).key(), "b");
    EXPECT_EQ(module.spawn_waves(1).value().total_gold(), 9);
    EXPECT_EQ(module.SerializeAsString(), bytes);
}

TEST(EngineSchema, EditorColumnsNameFieldsThatExist) {
    const struct {
        const Descriptor* record;
        int columns;
    } cases[] = {{Unit::descriptor(), 6}, {Behavior::descriptor(), 2}, {Mover::descriptor(), 0}};
    for (const auto& c : cases) {
        const MirelMessageOptions& options =
            c.record->options().GetExtension(mirel_message_options);
        EXPECT_TRUE(options.has_table()) << c.record->name();
        EXPECT_EQ(options.table().columns_size(), c.columns) << c.record->name();
        for (const auto& column : options.table().columns()) {
            EXPECT_TRUE(PathExists(c.record, column.field_path())) << column.field_path();
        }
    }
}

}  // namespace
}  // namespace qelm::engine::proto
