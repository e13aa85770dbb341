/*
 * Turns mesh data into a string of bytes and back. Read consumes its view from the front in
 * exactly the order in which Write appends, so the two must change together. Both end up asking
 * FindFault, so unsound data is neither written nor returned.
 */
#include "platform/render/MeshFile.h"

#include <bit>
#include <cstring>

#include "platform/core/Errors.h"

namespace Platform::MeshFile {
namespace {

static_assert(std::endian::native == std::endian::little, "Channels are stored as they lie");

constexpr std::string_view Signature = "TWM1";

template <typename T>
void PutAll(std::string& bytes, const std::vector<T>& entries) {
    // Copies the raw memory, so the layout of T in memory is the layout in the file.
    bytes.append(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(T));
}

void Put(std::string& bytes, size_t number) {
    PutAll(bytes, std::vector{static_cast<uint32_t>(number)});
}

template <typename T>
std::vector<T> TakeAll(std::string_view& bytes, size_t count) {
    // Dividing avoids the overflow that count times size could cause, and testing before
    // allocating keeps a corrupt count from claiming huge memory. With 30 bytes left, at most 2
    // entries of 12 bytes pass.
    if (count > bytes.size() / sizeof(T)) {
        throw FormatError("The mesh file is cut short.");
    }
    std::vector<T> entries(count);
    bytes.remove_prefix(bytes.copy(reinterpret_cast<char*>(entries.data()), count * sizeof(T)));
    return entries;
}

uint32_t Take(std::string_view& bytes) {
    return TakeAll<uint32_t>(bytes, 1).front();
}

}  // namespace

std::string Write(const MeshData& mesh) {
    if (const std::string fault = mesh.FindFault(); !fault.empty()) {
        throw ArgumentError("The mesh cannot be written: " + fault + ".");
    }
    std::string channels;
    uint32_t mask = 0;
    uint32_t bit = 1;
    ForEachMeshChannel([&](auto channel, const char*, const auto&) {
        // A mesh with only positions and uv0, the channels 0 and 3, gets the mask 1 + 8 = 9.
        mask |= (mesh.*channel).empty() ? 0 : bit;
        bit <<= 1;
        PutAll(channels, mesh.*channel);
    });

    std::string bytes(Signature);
    Put(bytes, static_cast<size_t>(mesh.Topology));
    Put(bytes, mesh.Positions.size());
    Put(bytes, mask);
    bytes += channels;
    Put(bytes, mesh.SubMeshes.size());
    for (const std::vector<uint32_t>& indices : mesh.SubMeshes) {
        Put(bytes, indices.size());
        PutAll(bytes, indices);
    }
    return bytes;
}

MeshData Read(std::string_view bytes) {
    if (!bytes.starts_with(Signature)) {
        throw FormatError("This is not a mesh file.");
    }
    bytes.remove_prefix(Signature.size());

    MeshData mesh;
    const uint32_t topology = Take(bytes);
    // Must precede the cast, as the number may match no enumerator.
    if (topology > static_cast<uint32_t>(MeshTopology::Lines)) {
        throw FormatError("The mesh file has an unknown topology.");
    }
    mesh.Topology = static_cast<MeshTopology>(topology);

    const uint32_t vertexCount = Take(bytes);
    uint32_t mask = Take(bytes);
    ForEachMeshChannel([&]<typename T>(auto channel, const char*, const T&) {
        mesh.*channel = TakeAll<T>(bytes, (mask & 1) != 0 ? vertexCount : 0);
        mask >>= 1;
    });
    // The count needs no limit of its own: each sub-mesh takes at least four bytes, so too high a
    // count runs out of input and throws.
    for (uint32_t left = Take(bytes); left > 0; --left) {
        const uint32_t indexCount = Take(bytes);
        mesh.SubMeshes.push_back(TakeAll<uint32_t>(bytes, indexCount));
    }

    // Each known channel has shifted out one bit, so what remains in the mask names channels this
    // reader does not know.
    if (mask != 0 || !bytes.empty()) {
        throw FormatError("The mesh file holds more than a mesh.");
    }
    if (const std::string fault = mesh.FindFault(); !fault.empty()) {
        throw FormatError("The mesh file is unsound: " + fault + ".");
    }
    return mesh;
}

}  // namespace Platform::MeshFile
