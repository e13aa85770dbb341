/*
 * Finds a place within a record by walking the stored steps from the root anew on every call, one
 * Follow per step. Child lengthens the way without checking it; Read and Edit find out whether it
 * still leads anywhere. References they return are therefore for immediate use, while the view
 * itself can be kept.
 */
#include "game/shell/records/RecordView.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include "schema/records/MapFields.h"

namespace QELM::TarnWick {
namespace {

using Records::Field;
using Records::Record;

const Record* FindEntry(const Record& record, const Field& map, const std::string& key) {
    // The shared empty record stands in for one that is not set, and must not be touched.
    const Record* empty =
        record.GetReflection()->GetMessageFactory()->GetPrototype(record.GetDescriptor());
    // Null means that there is no such entry, which is also the right answer for the empty record.
    // FindInMap takes a mutable record, hence the cast.
    return &record == empty ? nullptr : Records::FindInMap(const_cast<Record&>(record), map, key);
}

const Record& Follow(const Record& record, const Field& field, const RecordView::Selector& which) {
    const auto& reflection = *record.GetReflection();
    if (const int* index = std::get_if<int>(&which)) {
        // Reflection leaves the range check to its caller. With three elements, 0 to 2 pass, and
        // -1 and 3 throw; in a sub-record that is not set the size is 0, so every index throws.
        if (*index < 0 || *index >= reflection.FieldSize(record, &field)) {
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("{} has no such element", field.full_name()));
        }
        return reflection.GetRepeatedMessage(record, &field, *index);
    }
    if (const std::string* key = std::get_if<std::string>(&which)) {
        const Record* entry = FindEntry(record, field, *key);
        if (!entry) {
            throw Platform::NullReferenceError(
                fmt::format("{} has no entry \"{}\"", field.full_name(), *key));
        }
        return *entry;
    }
    return reflection.GetMessage(record, &field);
}

}  // namespace

RecordView RecordView::Child(const Field& field, Selector selector) const {
    RecordView child = *this;
    child.m_steps.push_back({&field, std::move(selector)});
    return child;
}

const Record& RecordView::Read() const {
    if (!m_root) {
        throw Platform::NullReferenceError("There is no record");
    }
    const Record* record = m_root.get();
    for (const Step& step : m_steps) {
        record = &Follow(*record, *step.Field, step.Which);
    }
    return *record;
}

Record& RecordView::Edit() const {
    // A way that breaks off must not leave sub-records behind.
    Read();
    // Take a way through an unset field and then to element 0 of a list inside it: Read has
    // already thrown, whereas this loop would have created the sub-record before it failed.
    Record* record = m_root.get();
    for (const Step& step : m_steps) {
        // MutableMessage creates a single sub-record that is not set, where Follow would give the
        // shared empty one. The cast is thus applied only to elements and entries that belong to
        // this root.
        record = std::holds_alternative<std::monostate>(step.Which)
                     ? record->GetReflection()->MutableMessage(record, step.Field)
                     : const_cast<Record*>(&Follow(*record, *step.Field, step.Which));
    }
    return *record;
}

const Field& RecordView::FieldNamed(const std::string& name) const {
    const Records::RecordType& type = *Read().GetDescriptor();
    const Field* field = type.FindFieldByName(name);
    if (!field) {
        throw Platform::NullReferenceError(
            fmt::format("{} has no field \"{}\"", type.full_name(), name));
    }
    return *field;
}

bool RecordView::HasEntry(const Field& map, const std::string& key) const {
    return FindEntry(Read(), map, key) != nullptr;
}

}  // namespace QELM::TarnWick
