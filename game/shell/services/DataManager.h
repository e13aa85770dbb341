#pragma once

#include <any>
#include <string>

#include "game/shell/kernel/MonoSingleton.h"
#include "schema/records/Record.h"

namespace qelm::engine::proto {
class DataFieldUpgrade;
class DataFile;
}  // namespace qelm::engine::proto

namespace QELM::TarnWick {

/// Reads the meta-game's data files and hands them to the menu scripts as binary records, keeping
/// nothing itself. It also applies the scripts' card upgrades to a battle's data.
class DataManager : public MonoSingleton<DataManager> {
public:
    using BytesCallback = std::function<void(std::string bytes)>;

    static void Describe(FieldTable<DataManager>& table) { DescribeSingleton(table); }

    Task Initialize(ProgressCallback progressCallback) override;
    float LoadingWeight() const override { return 35; }

    /// Gives the binary form of a JSON file. One that is missing or malformed is logged instead.
    template <typename T>
    static Task LoadJson(std::string path, BytesCallback callback) {
        return LoadJsonAs(T::default_instance(), std::move(path), std::move(callback));
    }

    /// Changes the one number that the upgrade's path leads to; below level 1 it does nothing. A
    /// path that leads to none is an error that names it, and leaves the data as it was.
    static void ApplyOneDataFieldUpgradeToCSharp(
        int level, const qelm::engine::proto::DataFieldUpgrade& fieldUpgrade,
        qelm::engine::proto::DataFile& gameData);

    /// Takes and gives an int (truncated), a float or a double.
    static std::any OperateAsDouble(const std::any& value,
                                    const std::function<double(double)>& func);

    // For scripts; both take a table, or a record's map or list.
    static Lua::Ref GetFromDictionary(const Lua::Ref& dictionary, const std::string& key);
    static std::vector<Lua::Ref> ToList(const Lua::Ref& list);

private:
    static Task LoadJsonAs(const Records::Record& prototype, std::string path,
                           BytesCallback callback);
};

}  // namespace QELM::TarnWick
