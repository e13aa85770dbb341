#pragma once

#include <memory>

namespace Platform {

/// What a back end keeps of a resource: buffers, a texture, compiled programs.
class DeviceCopy {
public:
    virtual ~DeviceCopy() = default;
};

/// Base of whatever has a copy on the graphics device. The copy is made when the resource is first
/// drawn and freed with it, so resources can be made and changed with no device at all.
class DeviceResource {
public:
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;

    /// For back ends: where the device's copy is kept.
    std::unique_ptr<DeviceCopy>& DeviceSlot() const { return m_copy; }

    /// Grows with every change that the device's copy has to follow.
    unsigned Revision() const { return m_revision; }

protected:
    DeviceResource() = default;
    ~DeviceResource() = default;

    void MarkChanged() { ++m_revision; }

private:
    mutable std::unique_ptr<DeviceCopy> m_copy;
    unsigned m_revision = 1;
};

}  // namespace Platform
