#pragma once

#include <string_view>

#include "engine/common/Types.h"
#include "qelm/engine/data.pb.h"

namespace QELM::Engine {

class SharedData;

/// A catalog: the records of one kind, numbered 1..N for the length of a level. Id 0 means none.
///
/// Bad data never stops a load. It is logged, and what cannot be resolved keeps id 0.
///
/// A lookup that may find nothing returns a pointer, any other a reference. An id outside 0..N is
/// the caller's mistake and throws an ArgumentOutOfRangeError: ask `Exists` about untrusted ones.
class GameData {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    virtual ~GameData() = default;

    /// Replaces the content. References stay names until `Validate`. The file is only read, and
    /// must outlive the catalog, whose items point into it.
    virtual void Load(const Proto::DataFile& file) = 0;

    /// Resolves references through the other catalogs, all of which must be loaded, and logs what
    /// is wrong. Many of the lesser findings leave the result true.
    virtual bool Validate(SharedData& sharedData) = 0;

    virtual bool Exists(std::string_view name) const = 0;
    virtual bool Exists(int id) const = 0;
};

}  // namespace QELM::Engine
