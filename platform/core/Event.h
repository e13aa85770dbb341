#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ValueTraits.h"

namespace Platform {

/// Listeners, called in the order in which they came. One that throws is logged and the rest still
/// run. They may add and remove listeners, or destroy the event; those added wait for the next
/// call.
///
/// As a field, it takes calls bound in a layout (see docs/scenes.md), which copies keep and remap;
/// listeners added by code stay behind. Storing a function into the field adds it as a listener.
template <typename... Arguments>
class Event {
public:
    using Callback = std::function<void(Arguments...)>;

    /// Returns the number by which `Remove` knows the listener.
    int Add(Callback callback) { return Append({.Call = std::move(callback)}); }

    /// A listener that goes when its owner is destroyed.
    int Add(Object& owner, Callback callback) {
        return Append({.Call = std::move(callback), .HasOwner = true, .Owner = owner});
    }

    void Remove(int id) {
        RemoveIf([id](const Listener& listener) { return listener.Id == id; });
    }

    /// Removes the listeners added by code; calls bound in a layout stay.
    void Clear() {
        RemoveIf([](const Listener& listener) { return listener.Binding.IsNil(); });
    }

    bool Empty() const { return m_listeners.empty(); }

    void Invoke(Arguments... arguments) const {
        const auto listeners = m_listeners;
        for (const auto& listener : listeners) {
            if (listener->IsLive()) {
                Log::Guard([&] { listener->Call(arguments...); });
            }
        }
    }
    void operator()(Arguments... arguments) const { Invoke(arguments...); }

private:
    friend struct ValueTraits<Event>;

    struct Listener {
        Callback Call;
        bool HasOwner = false;
        Handle<Object> Owner;
        Value Binding;
        int Id = 0;

        bool IsLive() const { return Id != 0 && (!HasOwner || Owner); }
    };

    int Append(Listener listener) {
        RemoveIf([](const Listener& old) { return !old.IsLive(); });
        listener.Id = ++m_lastId;
        m_listeners.push_back(std::make_shared<Listener>(std::move(listener)));
        return m_lastId;
    }

    template <typename Predicate>
    void RemoveIf(Predicate isRemoved) {
        std::erase_if(m_listeners, [&](const auto& listener) {
            if (isRemoved(*listener)) {
                listener->Id = 0;
            }
            return listener->Id == 0;
        });
    }

    std::vector<std::shared_ptr<Listener>> m_listeners;
    int m_lastId = 0;
};

namespace Detail {

/// The bound calls that a value spells, checked and with their targets found.
Value::List ReadBindings(const Value& value, const Resolver& resolver);
void CallBinding(const Value& binding, std::span<const Value> arguments);

}  // namespace Detail

template <typename... Arguments>
struct ValueTraits<Event<Arguments...>> {
    using Target = Event<Arguments...>;

    static Value Write(const Target& source) {
        Value::List bindings;
        for (const auto& listener : source.m_listeners) {
            if (!listener->Binding.IsNil()) {
                bindings.push_back(listener->Binding);
            }
        }
        return Value(std::move(bindings));
    }

    static void Read(const Value& value, Target& target, const Resolver& resolver) {
        if (value.Is(Value::Kind::Function)) {
            target.Add(FromValue<typename Target::Callback>(value));
            return;
        }
        const Value::List bindings = Detail::ReadBindings(value, resolver);
        target.RemoveIf([](const auto& listener) { return !listener.Binding.IsNil(); });
        for (const Value& binding : bindings) {
            const auto call = [binding](Arguments... arguments) {
                Detail::CallBinding(binding, Value::List{ToValue(arguments)...});
            };
            target.Append({.Call = call, .Binding = binding});
        }
    }
};

}  // namespace Platform
