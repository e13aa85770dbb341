#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ValueTraits.h"
#include "schema/records/Record.h"

namespace QELM::TarnWick {

/// A record, or a place within one. It keeps the way there rather than an address, so it stays
/// safe whatever is cleared or replaced meanwhile. A sub-record that is not set reads as empty,
/// and comes into being only when it is edited.
class RecordView {
public:
    /// Nothing for a single field, an index from 0 for a list, a key for a map.
    using Selector = std::variant<std::monostate, int, std::string>;

    /// Of nothing: reading it is an error.
    RecordView() = default;
    explicit RecordView(std::shared_ptr<Records::Record> root) : m_root(std::move(root)) {}

    /// `field` is one of this record's, and holds records.
    RecordView Child(const Records::Field& field, Selector selector = {}) const;

    // Both throw when a list element or map entry on the way has been removed.
    const Records::Record& Read() const;
    Records::Record& Edit() const;

    /// The field with that schema name. Throws a NullReferenceError when there is none.
    const Records::Field& FieldNamed(const std::string& name) const;

    /// Whether this record's map has the key.
    bool HasEntry(const Records::Field& map, const std::string& key) const;

private:
    struct Step {
        const Records::Field* Field;
        Selector Which;
    };

    std::shared_ptr<Records::Record> m_root;
    std::vector<Step> m_steps;
};

}  // namespace QELM::TarnWick

template <>
struct Platform::ValueTraits<QELM::TarnWick::RecordView>
    : Platform::BoxedTraits<QELM::TarnWick::RecordView> {};
