/*
 * Packs a mesh into one vertex and one index buffer, and binds and draws from them. Upload records
 * where each channel and sub-mesh begins; BindChannel and Draw later turn those records into byte
 * offsets. A channel is known by its place in the order of ForEachMeshChannel, which both
 * ChannelOf and UploadVertices follow, so the two always agree.
 */
#include "platform/render/gl/GlMesh.h"

#include "platform/core/Log.h"

namespace Platform {
namespace {

template <typename T>
size_t BytesOf(const std::vector<T>& entries) {
    return entries.size() * sizeof(T);
}

// What a vertex input reads when the mesh lacks the channel: the channel's absent value, with the
// components it does not have as a shader fills them in.
Vector4 Widened(const Vector2& value) {
    return {value, 0, 1};
}
Vector4 Widened(const Vector3& value) {
    return {value, 1};
}
Vector4 Widened(const Vector4& value) {
    return value;
}
Vector4 Widened(const Color& value) {
    return value.ToVector();
}

}  // namespace

// Strips the prefix and compares the rest with the channel names, so "a_normal" finds the channel
// "normal". The number is an index into m_channels.
int GlMesh::ChannelOf(std::string_view input) {
    int found = -1;
    int channel = 0;
    ForEachMeshChannel([&](auto, const char* name, const auto&) {
        if (input.starts_with("a_") && input.substr(2) == name) {
            found = channel;
        }
        ++channel;
    });
    return found;
}

void GlMesh::Upload(const Mesh& mesh) {
    // A first upload is taken for a mesh that stays as it is; one that follows a successful upload
    // shows that the mesh changes.
    const GLenum usage = m_channels.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // Cleared before the check, so that a mesh found unsound keeps nothing of its former state and
    // HasIndices turns down every draw.
    m_channels.clear();
    m_subMeshes.clear();
    if (const std::string fault = mesh.Data().FindFault(); !fault.empty()) {
        Log::Error("Mesh \"{}\" cannot be drawn: {}.", mesh.Name, fault);
        return;
    }
    m_mode = mesh.Data().Topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    UploadVertices(mesh.Data(), usage);
    UploadIndices(mesh.Data(), usage);
    mesh.OnUploaded();
}

void GlMesh::UploadVertices(const MeshData& data, GLenum usage) {
    size_t size = 0;
    ForEachMeshChannel(
        [&](auto channel, const char*, const auto&) { size += BytesOf(data.*channel); });
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

    size_t offset = 0;
    ForEachMeshChannel([&](auto channel, const char*, const auto& absent) {
        const auto& entries = data.*channel;
        // A channel without entries still gets its record, or the numbers of those after it would
        // shift. The width follows from the absent value's type: a Vector3 of 12 bytes gives 3
        // floats.
        m_channels.push_back(
            {!entries.empty(), offset, sizeof absent / sizeof(float), Widened(absent)});
        glBufferSubData(GL_ARRAY_BUFFER, offset, BytesOf(entries), entries.data());
        offset += BytesOf(entries);
    });
}

void GlMesh::UploadIndices(const MeshData& data, GLenum usage) {
    size_t size = 0;
    for (const std::vector<uint32_t>& indices : data.SubMeshes) {
        // Offsets are in bytes: sub-meshes of 6 and 3 indices start at 0 and 24, and the buffer
        // takes 36.
        m_subMeshes.push_back({size, static_cast<GLsizei>(indices.size())});
        size += BytesOf(indices);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, size, nullptr, usage);
    for (size_t i = 0; i < m_subMeshes.size(); ++i) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, m_subMeshes[i].Offset, BytesOf(data.SubMeshes[i]),
                        data.SubMeshes[i].data());
    }
}

bool GlMesh::HasIndices(int subMesh) const {
    return subMesh >= 0 && subMesh < std::ssize(m_subMeshes) && m_subMeshes[subMesh].Count > 0;
}

void GlMesh::BindChannel(int number, GLuint location) const {
    const Channel& channel = m_channels[number];
    if (!channel.IsPresent) {
        // The constant is read only while the location's array is disabled, which GlBackend sees
        // to before it binds any input.
        glVertexAttrib4fv(location, &channel.Fallback.x);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Name());
    glEnableVertexAttribArray(location);
    // A stride of 0 tells GL that the entries are tightly packed.
    glVertexAttribPointer(location, channel.Width, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(channel.Offset));
    // The location may have stepped per instance for an earlier program.
    glVertexAttribDivisor(location, 0);
}

// Call only after HasIndices has accepted `subMesh`, as the index is not checked here.
void GlMesh::Draw(int subMesh, int instanceCount) const {
    const IndexRange& range = m_subMeshes[subMesh];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.Name());
    glDrawElementsInstanced(m_mode, range.Count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.Offset), instanceCount);
}

}  // namespace Platform
