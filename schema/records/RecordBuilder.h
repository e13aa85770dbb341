#pragma once

#include <string>
#include <vector>

#include "schema/records/JsonForm.h"
#include "schema/records/JsonScalar.h"

namespace QELM::Records {

/// Fills a record from the events of a JSON parser. A document tree would not do: it hides a key
/// that is given twice. Each event throws a FormatError if it does not fit, and Path() then says
/// where. Ordered maps are left with their duplicate keys.
class RecordBuilder {
public:
    /// `notes` may be null.
    RecordBuilder(Record& root, UnknownKeys unknownKeys, JsonNotes* notes = nullptr);

    void BeginObject();
    void BeginArray();
    /// Closes the innermost object or array.
    void End();
    void Key(const std::string& key);
    void Value(JsonScalar value);

    /// The way from the root to the value being read.
    std::string Path() const;

private:
    enum class ScopeKind { Record, List, Map, Skipped };

    /// An object or array that is open.
    struct Scope {
        ScopeKind Kind;
        /// The record being filled, or the one that holds the list or map.
        Record* Owner = nullptr;
        /// The field that takes the next value; null drops it.
        const Field* Target = nullptr;
        /// Levels below the root.
        int Depth = 0;
        /// Where this scope's part of m_filledOneofs begins.
        size_t FirstOneof = 0;
        /// Of a list: the position of the element being read.
        int Index = -1;
        /// Of a map: the key of the entry being read.
        std::string MapKey;
        /// Of a record: the fields that its keys have named so far.
        std::vector<const Field*> Named;
    };

    Scope& NextValue();
    void Open(ScopeKind kind, Record* owner = nullptr, const Field* target = nullptr);
    void SelectField(Scope& scope, const std::string& key);
    void NoteUnknown(const RecordType& type, const std::string& key);
    static void StoreNull(const Scope& scope);
    [[noreturn]] static void RejectValue(const Scope& scope);

    Record& m_root;
    UnknownKeys m_unknownKeys;
    JsonNotes* m_notes;
    std::vector<Scope> m_scopes;
    /// The oneofs that the open objects have named a member of.
    std::vector<const Oneof*> m_filledOneofs;
};

}  // namespace QELM::Records
