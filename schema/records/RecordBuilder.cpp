#include "schema/records/RecordBuilder.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/Text.h"
#include "schema/records/FieldBounds.h"
#include "schema/records/MapFields.h"
#include "schema/records/OrderedMaps.h"

namespace QELM::Records {
namespace {

using Platform::FormatError;

const Field* FindField(const RecordType& type, std::string_view key) {
    using FieldsByKey = std::unordered_map<std::string_view, const Field*>;
    thread_local std::unordered_map<const RecordType*, FieldsByKey> known;
    const auto [entry, isNew] = known.try_emplace(&type);
    FieldsByKey& fields = entry->second;
    for (int i = 0; isNew && i < type.field_count(); ++i) {
        // Where one field's JSON name is another's schema name, the JSON name wins: that is the
        // key under which the field is written.
        fields.insert_or_assign(type.field(i)->json_name(), type.field(i));
        fields.try_emplace(type.field(i)->name(), type.field(i));
    }
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : found->second;
}

Record& Emptied(Record& record) {
    record.Clear();
    return record;
}

/// Looking for the key at every entry would take quadratic time, so a key given again is folded
/// into its first place once the whole text is read.
Record& NewMapValue(Record& owner, const Field& map, const std::string& key) {
    return OrderedMaps::Append(owner, map, key);
}

}  // namespace

RecordBuilder::RecordBuilder(Record& root, UnknownKeys unknownKeys, JsonNotes* notes)
    : m_root(root), m_unknownKeys(unknownKeys), m_notes(notes) {}

void RecordBuilder::BeginObject() {
    if (m_scopes.empty()) {
        m_scopes.push_back({.Kind = ScopeKind::Record, .Owner = &m_root});
        return;
    }
    const Scope& scope = NextValue();
    Record* owner = scope.Owner;
    const Field* field = scope.Target;
    if (field == nullptr) {
        Open(ScopeKind::Skipped);
    } else if (field->message_type() == nullptr) {
        RejectValue(scope);
    } else if (scope.Kind == ScopeKind::Map) {
        Open(ScopeKind::Record, &NewMapValue(*owner, *field, scope.MapKey));
    } else if (scope.Kind == ScopeKind::List) {
        Open(ScopeKind::Record, owner->GetReflection()->AddMessage(owner, field));
    } else if (!field->is_repeated()) {
        Open(ScopeKind::Record, &Emptied(*owner->GetReflection()->MutableMessage(owner, field)));
    } else if (IsMap(*field)) {
        Open(ScopeKind::Map, owner, field);
    } else {
        RejectValue(scope);
    }
}

void RecordBuilder::BeginArray() {
    const Scope& scope = NextValue();
    const Field* field = scope.Target;
    if (field == nullptr) {
        Open(ScopeKind::Skipped);
    } else if (scope.Kind == ScopeKind::Record && field->is_repeated() && !IsMap(*field)) {
        Open(ScopeKind::List, scope.Owner, field);
    } else {
        RejectValue(scope);
    }
}

void RecordBuilder::End() {
    m_filledOneofs.resize(m_scopes.back().FirstOneof);
    m_scopes.pop_back();
}

void RecordBuilder::Key(const std::string& key) {
    Scope& scope = m_scopes.back();
    if (scope.Kind == ScopeKind::Record) {
        SelectField(scope, key);
    } else if (scope.Kind == ScopeKind::Map) {
        scope.MapKey = key;
    }
}

void RecordBuilder::Value(JsonScalar value) {
    const Scope& scope = NextValue();
    if (scope.Target == nullptr) {
        return;
    }
    if (std::holds_alternative<std::nullptr_t>(value)) {
        StoreNull(scope);
    } else if (scope.Kind == ScopeKind::List || !scope.Target->is_repeated()) {
        StoreScalar(*scope.Owner, *scope.Target, std::move(value));
        CheckBound(*scope.Owner, *scope.Target);
    } else {
        RejectValue(scope);
    }
}

std::string RecordBuilder::Path() const {
    std::string path;
    for (const Scope& scope : m_scopes) {
        if (scope.Kind == ScopeKind::List) {
            path += fmt::format("[{}]", scope.Index);
        } else if (scope.Kind == ScopeKind::Map) {
            path += fmt::format("[\"{}\"]", scope.MapKey);
        } else if (scope.Target != nullptr) {
            path += (path.empty() ? "" : ".") + scope.Target->name();
        }
    }
    return path;
}

RecordBuilder::Scope& RecordBuilder::NextValue() {
    if (m_scopes.empty()) {
        throw FormatError("Expected an object");
    }
    Scope& scope = m_scopes.back();
    if (scope.Kind == ScopeKind::List) {
        ++scope.Index;
    }
    return scope;
}

void RecordBuilder::Open(ScopeKind kind, Record* owner, const Field* target) {
    // Levels are counted as in the binary form, so that what is read here can be read back there.
    const int depth = m_scopes.back().Depth + (kind == ScopeKind::List ? 0 : 1);
    if (depth > MaxNesting) {
        throw FormatError("Records are nested too deeply");
    }
    m_scopes.push_back({.Kind = kind,
                        .Owner = owner,
                        .Target = target,
                        .Depth = depth,
                        .FirstOneof = m_filledOneofs.size()});
}

void RecordBuilder::SelectField(Scope& scope, const std::string& key) {
    scope.Target = FindField(*scope.Owner->GetDescriptor(), key);
    if (scope.Target == nullptr) {
        if (m_unknownKeys == UnknownKeys::Fail) {
            throw FormatError(fmt::format("Unknown field: {}", key));
        }
        NoteUnknown(*scope.Owner->GetDescriptor(), key);
        return;
    }
    if (const Oneof* oneof = scope.Target->containing_oneof()) {
        const auto first = m_filledOneofs.begin() + static_cast<std::ptrdiff_t>(scope.FirstOneof);
        if (std::find(first, m_filledOneofs.end(), oneof) != m_filledOneofs.end()) {
            throw FormatError(fmt::format("Multiple values specified for oneof {}", oneof->name()));
        }
        m_filledOneofs.push_back(oneof);
    }
    // A record has a few dozen fields at most, so the list stays short whatever the text holds.
    if (std::ranges::find(scope.Named, scope.Target) == scope.Named.end()) {
        scope.Named.push_back(scope.Target);
    } else if (m_notes != nullptr) {
        const std::string path = Path();
        m_notes->AddAt(
            key, fmt::format("the key \"{}\" is written twice in one object (at {})", key, path),
            path);
    }
}

void RecordBuilder::NoteUnknown(const RecordType& type, const std::string& key) {
    if (m_notes == nullptr) {
        return;
    }
    // The hint is only worked out for a note that is listed.
    std::string hint;
    if (m_notes->Lines.size() < JsonNotes::MostLines) {
        std::vector<std::string_view> names;
        for (int i = 0; i < type.field_count(); ++i) {
            names.emplace_back(type.field(i)->json_name());
        }
        if (const auto nearest = Platform::Text::Nearest(key, names)) {
            hint = fmt::format(" (did you mean \"{}\"?)", *nearest);
        }
    }
    const std::string path = Path();
    m_notes->AddAt(key,
                   fmt::format("the key \"{}\" names no field of {}{}, so it is skipped{}", key,
                               type.name(), path.empty() ? "" : " (in " + path + ")", hint));
}

void RecordBuilder::StoreNull(const Scope& scope) {
    if (scope.Kind == ScopeKind::List) {
        throw FormatError("Repeated field elements cannot be null");
    }
    if (scope.Kind == ScopeKind::Map) {
        throw FormatError("Map values must not be null");
    }
    const Field& field = *scope.Target;
    const auto& reflection = *scope.Owner->GetReflection();
    if (!field.is_repeated() && field.message_type() == nullptr) {
        StoreScalar(*scope.Owner, field, nullptr);
    } else if (field.containing_oneof() != nullptr) {
        reflection.ClearOneof(scope.Owner, field.containing_oneof());
    } else {
        reflection.ClearField(scope.Owner, &field);
    }
}

void RecordBuilder::RejectValue(const Scope& scope) {
    const Field& field = *scope.Target;
    if (scope.Kind != ScopeKind::Record || !field.is_repeated()) {
        throw FormatError(DescribeExpected(field));
    }
    throw FormatError(IsMap(field) ? "Expected an object to populate a map" : "Expected an array");
}

}  // namespace QELM::Records
