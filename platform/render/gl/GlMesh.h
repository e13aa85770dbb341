#pragma once

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlObject.h"

namespace Platform {

/// A mesh in two buffers: the channels one after another, and the sub-meshes' indices likewise.
class GlMesh : public GlCopy {
public:
    static GlMesh& Of(const Mesh& mesh) { return UpToDate<GlMesh>(mesh); }

    /// The number of the channel that a vertex input such as "a_normal" stands for, or -1.
    static int ChannelOf(std::string_view input);

    /// An unsound mesh is logged, and has nothing to draw.
    void Upload(const Mesh& mesh);

    bool HasIndices(int subMesh) const;
    void BindChannel(int channel, GLuint location) const;
    void Draw(int subMesh, int instanceCount) const;

private:
    struct Channel {
        bool IsPresent;
        size_t Offset;
        int Width;
        Vector4 Fallback;
    };
    struct IndexRange {
        size_t Offset;
        GLsizei Count;
    };

    void UploadVertices(const MeshData& data, GLenum usage);
    void UploadIndices(const MeshData& data, GLenum usage);

    GlObject m_vertices{GlObject::Kind::Buffer};
    GlObject m_indices{GlObject::Kind::Buffer};
    std::vector<Channel> m_channels;
    std::vector<IndexRange> m_subMeshes;
    GLenum m_mode = GL_TRIANGLES;
};

}  // namespace Platform
