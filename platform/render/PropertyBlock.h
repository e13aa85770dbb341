#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/geometry/Color.h"
#include "platform/geometry/Matrix.h"
#include "platform/render/PropertyName.h"

namespace Platform {

class Texture;

/// Shader inputs by name. A shader takes each input from the draw's block, else from the material,
/// else from the globals; one that none of them has is zero, or a white texture.
///
/// A value feeds a uniform, a member of a uniform block or a vertex input of its name. As a vertex
/// input, an array gives each instance of a draw its own entry and a single value serves them all,
/// so one shader does for instanced and plain draws.
class PropertyBlock {
public:
    struct Value {
        PropertyName Name;

        /// Floats an entry: 1, 4 or 16; 0 for a texture.
        int Width = 0;
        std::vector<float> Numbers = {};
        std::shared_ptr<Texture> Image = {};

        size_t Count() const { return Width > 0 ? Numbers.size() / Width : 0; }
    };

    void SetInt(PropertyName name, int value);
    void SetFloat(PropertyName name, float value);
    void SetVector(PropertyName name, const Vector4& value);
    void SetColor(PropertyName name, const Color& value);
    void SetMatrix(PropertyName name, const Matrix4& value);
    void SetTexture(PropertyName name, std::shared_ptr<Texture> texture);

    // Arrays are copied; setting one again reuses its memory.
    void SetFloatArray(PropertyName name, std::span<const float> values);
    void SetVectorArray(PropertyName name, std::span<const Vector4> values);
    void SetMatrixArray(PropertyName name, std::span<const Matrix4> values);

    // A value that is absent reads as zeros or no texture.
    int GetInt(PropertyName name) const;
    float GetFloat(PropertyName name) const;
    Vector4 GetVector(PropertyName name) const;
    Color GetColor(PropertyName name) const;
    std::shared_ptr<Texture> GetTexture(PropertyName name) const;

    bool Has(PropertyName name) const { return Find(name) != nullptr; }

    /// Valid until the block changes.
    const Value* Find(PropertyName name) const;

    /// Becomes a copy of `other` whose arrays of entries of up to four floats, those that an
    /// instanced draw streams to its instances, hold only the entries of `instances`, in that
    /// order. An instance past the end of an array gets zeros, as the draw would have given it.
    void TakeInstances(const PropertyBlock& other, std::span<const size_t> instances);

    /// Copies the values of `other` whose names this block lacks.
    void AddMissing(const PropertyBlock& other);

    /// Whether it holds what `other` does, bit for bit and in the same order, as a copy does.
    bool IsCopyOf(const PropertyBlock& other) const;

    bool IsEmpty() const { return m_values.empty(); }
    void Clear() { m_values.clear(); }

private:
    Value& Slot(PropertyName name);
    void SetNumbers(PropertyName name, int width, const void* entries, size_t count);

    std::vector<Value> m_values;
};

}  // namespace Platform
