/*
 * Keeps shader inputs as a flat list of named values, each holding floats or an image. The numeric
 * setters end in SetNumbers, which finds or adds an entry through Slot and overwrites it; the
 * numeric getters find the entry and lay its floats over a default. Names are searched one by one
 * and stay in the order they were first set, an order that IsCopyOf compares.
 */
#include "platform/render/PropertyBlock.h"

#include <algorithm>
#include <cstring>

namespace Platform {
namespace {

/// `fallback` with as many of its leading floats replaced as the value has.
template <typename T>
T Overlay(T fallback, const PropertyBlock::Value* value) {
    // Count is 0 for a texture and for an empty array, so both read as the fallback.
    if (value && value->Count() > 0) {
        // The smaller of the two sizes is copied, and only from the first entry: a float 5 read as
        // a vector gives (5, 0, 0, 0), and a matrix read as a vector gives its first four floats.
        std::memcpy(static_cast<void*>(&fallback), value->Numbers.data(),
                    std::min(sizeof(T), value->Width * sizeof(float)));
    }
    return fallback;
}

}  // namespace

// The setters hand these types over as bare floats, so padding or an extra member would corrupt
// what is stored.
static_assert(sizeof(Color) == 4 * sizeof(float) && sizeof(Matrix4) == 16 * sizeof(float));

// Kept as a float, so whole numbers are exact only up to 2^24: 16777217 reads back as 16777216.
void PropertyBlock::SetInt(PropertyName name, int value) {
    SetFloat(name, static_cast<float>(value));
}

void PropertyBlock::SetFloat(PropertyName name, float value) {
    SetNumbers(name, 1, &value, 1);
}

void PropertyBlock::SetVector(PropertyName name, const Vector4& value) {
    SetNumbers(name, 4, &value, 1);
}

void PropertyBlock::SetColor(PropertyName name, const Color& value) {
    SetNumbers(name, 4, &value, 1);
}

void PropertyBlock::SetMatrix(PropertyName name, const Matrix4& value) {
    SetNumbers(name, 16, &value, 1);
}

void PropertyBlock::SetTexture(PropertyName name, std::shared_ptr<Texture> texture) {
    // Replaces the whole value, so numbers set earlier under this name go and Width returns to 0.
    Slot(name) = {.Name = name, .Image = std::move(texture)};
}

void PropertyBlock::SetFloatArray(PropertyName name, std::span<const float> values) {
    SetNumbers(name, 1, values.data(), values.size());
}

void PropertyBlock::SetVectorArray(PropertyName name, std::span<const Vector4> values) {
    SetNumbers(name, 4, values.data(), values.size());
}

void PropertyBlock::SetMatrixArray(PropertyName name, std::span<const Matrix4> values) {
    SetNumbers(name, 16, values.data(), values.size());
}

int PropertyBlock::GetInt(PropertyName name) const {
    return static_cast<int>(GetFloat(name));
}

float PropertyBlock::GetFloat(PropertyName name) const {
    return Overlay(0.0f, Find(name));
}

Vector4 PropertyBlock::GetVector(PropertyName name) const {
    return Overlay(Vector4(0, 0, 0, 0), Find(name));
}

Color PropertyBlock::GetColor(PropertyName name) const {
    return Overlay(Color::Clear, Find(name));
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyName name) const {
    const Value* value = Find(name);
    return value ? value->Image : nullptr;
}

const PropertyBlock::Value* PropertyBlock::Find(PropertyName name) const {
    for (const Value& value : m_values) {
        if (value.Name == name) {
            return &value;
        }
    }
    return nullptr;
}

void PropertyBlock::AddMissing(const PropertyBlock& other) {
    for (const Value& value : other.m_values) {
        if (!Has(value.Name)) {
            m_values.push_back(value);
        }
    }
}

void PropertyBlock::TakeInstances(const PropertyBlock& other, std::span<const size_t> instances) {
    // Assigned in place, so that a block remade every frame keeps the memory of its arrays.
    m_values.erase(m_values.begin() + std::min(m_values.size(), other.m_values.size()),
                   m_values.end());
    for (size_t i = 0; i < other.m_values.size(); ++i) {
        const Value& from = other.m_values[i];
        // Slots are reused by position, not by name. The list was cut to at most the length of the
        // other, so a missing slot is always the next one.
        Value& to = i < m_values.size() ? m_values[i] : m_values.emplace_back(Value{from.Name});
        to.Name = from.Name;
        to.Width = from.Width;
        to.Image = from.Image;
        // Textures, matrices and values with a single entry are not per instance here, and are
        // copied whole.
        if (from.Width < 1 || from.Width > 4 || from.Count() <= 1) {
            to.Numbers = from.Numbers;
            continue;
        }
        // Zeros first, so an index past the end leaves zeros. With three entries of width 4 and
        // instances {2, 0, 7}, floats 8-11 go to 0-3, floats 0-3 go to 4-7, and 8-11 stay zero.
        to.Numbers.assign(instances.size() * from.Width, 0.0f);
        for (size_t k = 0; k < instances.size(); ++k) {
            if (instances[k] < from.Count()) {
                std::copy_n(&from.Numbers[instances[k] * from.Width], from.Width,
                            &to.Numbers[k * from.Width]);
            }
        }
    }
}

bool PropertyBlock::IsCopyOf(const PropertyBlock& other) const {
    return std::ranges::equal(m_values, other.m_values, [](const Value& a, const Value& b) {
        // Images are compared by pointer, not by texels, and floats by their bits, so 0.0 and -0.0
        // differ while identical NaNs match.
        return a.Name == b.Name && a.Width == b.Width && a.Image == b.Image &&
               a.Numbers.size() == b.Numbers.size() &&
               (a.Numbers.empty() || std::memcmp(a.Numbers.data(), b.Numbers.data(),
                                                 a.Numbers.size() * sizeof(float)) == 0);
    });
}

PropertyBlock::Value& PropertyBlock::Slot(PropertyName name) {
    const auto found = std::ranges::find(m_values, name, &Value::Name);
    // The reference holds only until another value is added, which may move the list.
    return found != m_values.end() ? *found : m_values.emplace_back(Value{name});
}

// `entries` must point at `count` times `width` floats without gaps. A count of 0 still leaves an
// entry, so Has is true while the getters give zeros.
void PropertyBlock::SetNumbers(PropertyName name, int width, const void* entries, size_t count) {
    Value& value = Slot(name);
    const auto* numbers = static_cast<const float*>(entries);
    value.Width = width;
    value.Numbers.assign(numbers, numbers + count * width);
    value.Image.reset();
}

}  // namespace Platform
