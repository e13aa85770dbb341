#pragma once

#include <string>
#include <utility>
#include <vector>

namespace QELM::Engine {

/// One record's mention of another: the name as the data writes it, and the id that validation
/// finds for it. The id stays 0 when the name is empty (no reference) or names nothing.
struct DataReference {
    DataReference() = default;
    explicit DataReference(std::string name, int id = 0) : Name(std::move(name)), Id(id) {}
    DataReference(int id, std::string name) : Name(std::move(name)), Id(id) {}

    void SetId(int newId) { Id = newId; }
    void SetName(std::string newName) { Name = std::move(newName); }

    bool operator==(const DataReference&) const = default;

    std::string Name;
    int Id = 0;
};

/// An unresolved reference for each of a record's list of names.
template <typename Names>
std::vector<DataReference> ToReferences(const Names& names) {
    return std::vector<DataReference>(names.begin(), names.end());
}

}  // namespace QELM::Engine
