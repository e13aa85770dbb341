#pragma once

#include <algorithm>

#include "engine/data/catalog/Catalog.h"
#include "engine/data/catalog/NameOrder.h"

namespace QELM::Engine {

/// A catalog item that is no more than its record.
template <typename T>
struct GameDataItemTemplate {
    GameDataItemTemplate(int id, std::string name, const T& proto)
        : Id(id), Name(std::move(name)), Proto(proto) {}
    virtual ~GameDataItemTemplate() = default;

    virtual bool Validate(SharedData& /*sharedData*/) { return true; }

    int Id;
    std::string Name;
    const T& Proto;
};

/// A catalog over one map of the data file. Entry 0 is empty.
template <typename TProto, typename TItem>
class GameDataTemplate : public Catalog<TItem> {
public:
    using ProtoDictionary = std::vector<Records::KeyedRecord<TProto>>;

    void Load(const Proto::DataFile& file) final {
        ProtoDictionary records = GetProtoDictionary(file);
        this->Reset(records.size());
        for (const auto& [name, record] : NameOrder::SortedEntries(std::move(records))) {
            this->AddNamed(name, NewItem(this->NextId(), name, record));
        }
        PostLoad();
    }

    /// Stops at the first item that fails.
    bool Validate(SharedData& sharedData) final {
        return std::ranges::all_of(this->Items(),
                                   [&](const auto& item) { return item->Validate(sharedData); });
    }

    /// Null for id 0.
    const TItem* operator[](int id) const { return this->At(id); }

    /// Throws a KeyNotFoundError for an unknown name.
    const TItem& operator[](std::string_view name) const { return this->FindOrThrow(name); }

    /// Index = id.
    const std::vector<std::unique_ptr<TItem>>& ItemList() const { return this->List(); }
    const NameMap<TItem*>& ItemDictionary() const { return this->ByName(); }

protected:
    /// The map's entries, as Records::Entries gives them.
    virtual ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const = 0;

    virtual std::unique_ptr<TItem> NewItem(int id, const std::string& name,
                                           const TProto& proto) const {
        return std::make_unique<TItem>(id, name, proto);
    }

    virtual void PostLoad() {}
};

}  // namespace QELM::Engine
