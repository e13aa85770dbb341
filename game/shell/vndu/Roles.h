#pragma once

#include <functional>
#include <vector>

#include "platform/core/FieldTable.h"

/// The model-view binding layer. Its logic is the Lua module "Framework.VNDU.vndu"; the host gives
/// every kind of widget the same three roles for that module to work with.
namespace VNDU {

/// Shows the model's values. Without a type it only marks the role.
template <typename T = void>
class DataConsumer;

template <>
class DataConsumer<void> {
protected:
    ~DataConsumer() = default;
};

template <typename T>
class DataConsumer : public DataConsumer<void> {
public:
    virtual void SetValue(const T& value) = 0;

protected:
    template <typename Adapter>
    static void DescribeConsumer(Platform::FieldTable<Adapter>& table) {
        table.template WriteOnly<T>("Value", &DataConsumer::SetValue);
    }

    ~DataConsumer() = default;
};

/// Reports the player's edits. Without a type it only marks the role.
template <typename T = void>
class DataProducer;

template <>
class DataProducer<void> {
protected:
    ~DataProducer() = default;
};

template <typename T>
class DataProducer : public DataProducer<void> {
public:
    std::function<void(T)> OnValueChange;

protected:
    template <typename Adapter>
    static void DescribeProducer(Platform::FieldTable<Adapter>& table) {
        table.Field("OnValueChange", &DataProducer::OnValueChange).NotCopied();
    }

    void ReportValue(T value) const {
        // A copy, since the listener may replace itself.
        if (const auto listener = OnValueChange) {
            listener(std::move(value));
        }
    }

    ~DataProducer() = default;
};

/// Reports the player's actions.
class EventEmitter {
public:
    std::function<void()> OnAction;

protected:
    template <typename Adapter>
    static void DescribeEmitter(Platform::FieldTable<Adapter>& table) {
        table.Field("OnAction", &EventEmitter::OnAction).NotCopied();
    }

    void ReportAction() const {
        if (const auto listener = OnAction) {
            listener();
        }
    }

    ~EventEmitter() = default;
};

/// A view's consumers, producers and emitters, in that order and ready to be handed to Lua. An
/// adapter with two roles is in two groups.
using AdapterGroups = std::vector<std::vector<Platform::Value>>;

inline constexpr size_t RoleCount = 3;

/// `form` is the adapter as Lua is to have it.
inline void AddByRole(AdapterGroups& groups, Platform::Object& adapter,
                      const Platform::Value& form) {
    const bool roles[] = {dynamic_cast<DataConsumer<>*>(&adapter) != nullptr,
                          dynamic_cast<DataProducer<>*>(&adapter) != nullptr,
                          dynamic_cast<EventEmitter*>(&adapter) != nullptr};
    for (size_t role = 0; role < RoleCount; ++role) {
        if (roles[role]) {
            groups[role].push_back(form);
        }
    }
}

}  // namespace VNDU
