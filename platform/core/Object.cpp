#include "platform/core/Object.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/core/FieldTable.h"

namespace Platform {

Object::Object() {
    if (s_freeSlots.empty()) {
        m_id.Index = static_cast<uint32_t>(s_slots.size());
        s_slots.push_back({nullptr, 1});
    } else {
        m_id.Index = s_freeSlots.back();
        s_freeSlots.pop_back();
    }
    s_slots[m_id.Index].Target = this;
    m_id.Version = s_slots[m_id.Index].Version;
}

Object::~Object() {
    Retire();
}

const TypeInfo& Object::GetType() const {
    const TypeInfo* type = Types::Find(typeid(*this));
    return type ? *type : TypeOf<Object>();
}

void Object::Retire() {
    if (!IsAlive()) {
        return;
    }
    // A slot whose versions have run out stays empty, so that no old handle comes back to life.
    if (++s_slots[m_id.Index].Version != 0) {
        s_freeSlots.push_back(m_id.Index);
    }
}

void Object::ThrowNull(const std::type_info& type) {
    throw NullReferenceError(
        fmt::format("The {} is not set or has been destroyed.", Types::FullNameOf(type)));
}

}  // namespace Platform
