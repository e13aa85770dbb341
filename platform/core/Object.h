#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Prefetch.h"

namespace Platform {

class TypeInfo;

/// Something that others refer to by `Handle` and that may die before they do. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The field table of the most derived class.
    const TypeInfo& GetType() const;

    /// False once destroyed, while the memory waits for the frame's end.
    bool IsAlive() const { return Find(m_id) == this; }

protected:
    /// Makes every handle to this object null, ahead of its deletion.
    void Retire();

private:
    template <typename>
    friend class Handle;

    struct Id {
        uint32_t Index = 0;
        uint32_t Version = 0;
    };
    struct Slot {
        Object* Target;
        uint32_t Version;
    };

    static Object* Find(Id id) {
        return id.Version != 0 && s_slots[id.Index].Version == id.Version ? s_slots[id.Index].Target
                                                                          : nullptr;
    }
    [[noreturn]] static void ThrowNull(const std::type_info& type);

    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_freeSlots;
    Id m_id;
};

/// A reference that turns null when its object is destroyed. It converts to and from a plain
/// pointer: keep handles in fields, and pointers no longer than a frame. `->` and `*` on a null
/// handle throw a NullReferenceError.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : m_id(target ? static_cast<const Object*>(target)->m_id : Object::Id{}) {}
    Handle(T& target) : Handle(&target) {}
    template <typename Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>)
        Handle(const Handle<Derived>& other)
        : Handle(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Find(m_id)); }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Object::Find(m_id) != nullptr; }

    T* operator->() const {
        T* target = Get();
        if (!target) {
            Object::ThrowNull(typeid(T));
        }
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// Asks for the slot that Get reads: for a walk over many handles to call a few ahead.
    /// Inlined by force, or else the compiler, which sees it change nothing, drops its calls.
    [[gnu::always_inline]] void AskAhead() const {
        if (m_id.Index < Object::s_slots.size()) {
            Prefetch(&Object::s_slots[m_id.Index]);
        }
    }

private:
    Object::Id m_id;
};

}  // namespace Platform
