/*
 * All instances write to one shared journal, so Calls returns the calls on every class in the
 * order they were made, up to the latest 1000.
 */
#include "platform/services/JavaClass.h"

#include "platform/services/Resettable.h"

namespace Platform {

void JavaClass::CallStatic(std::string_view method, std::string_view argument) const {
    Resettable<Journal<Call>>().Add({m_name, std::string(method), std::string(argument)});
}

const std::deque<JavaClass::Call>& JavaClass::Calls() {
    return Resettable<Journal<Call>>().Entries();
}

}  // namespace Platform
