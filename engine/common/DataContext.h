#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace QELM::Engine {

/// Free values that whoever starts a battle hands to its script and its HUD. They are looked up
/// when asked for, since the menu layer's table may change meanwhile.
class DataContext {
public:
    using Lookup = std::function<Platform::Value(const std::string& key)>;

    DataContext() = default;
    explicit DataContext(Lookup lookup) : m_lookup(std::move(lookup)) {}
    explicit DataContext(Platform::Value::Record values)
        : m_lookup([record = Platform::Value(std::move(values))](const std::string& key) {
              const Platform::Value* value = record.Find(key);
              return value ? *value : Platform::Value();
          }) {}

    /// Nil for a key that it does not have.
    Platform::Value operator[](const std::string& key) const {
        return m_lookup ? m_lookup(key) : Platform::Value();
    }

private:
    Lookup m_lookup;
};

}  // namespace QELM::Engine
