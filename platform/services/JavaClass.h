#pragma once

#include <string>
#include <string_view>

#include "platform/services/Journal.h"

namespace Platform {

/// Stands where a class of the Android app would: calls are recorded and go nowhere.
class JavaClass {
public:
    struct Call {
        std::string ClassName;
        std::string Method;
        std::string Argument;
    };

    explicit JavaClass(std::string fullName) : m_name(std::move(fullName)) {}

    const std::string& Name() const { return m_name; }
    void CallStatic(std::string_view method, std::string_view argument) const;

    /// On all classes.
    static const std::deque<Call>& Calls();

private:
    std::string m_name;
};

}  // namespace Platform
