// Reading and writing models as glTF 2.0 (Debian's shared tinygltf library does the JSON/GLB
// parsing; we check every accessor against its buffer before touching the bytes, because the
// library leaves that to its user).
#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/Model.h"

namespace Engine {

namespace {

// ---- file access: every byte a model reads comes through here ----

// What a model's own URIs (buffers, images) may reach: content paths next to the model inside one
// content folder, resolved like every other content path (real path inside the folder, a regular
// file, the size cap), and together no more than the model's byte budget.
struct UriReader {
    const ContentFolder* Content = nullptr;  // null: the model may name no file at all
    std::string Base;                        // the model's folder as a content path ("models"), or ""
    // Shared by all files of one parse; each successful FsRead takes its size off.
    std::uintmax_t BytesLeft = Model::MaxBufferBytes;
    std::string Refusal;  // the first refusal, reported whatever the reader made of it
};

bool FsFileExists(const std::string& name, void*) {
    // Every name "exists": the read below resolves it and says why it cannot be read.
    return !name.empty();
}

// Returning the name as written means no home folder or environment variable is ever expanded into
// a path.
std::string FsExpand(const std::string& name, void*) { return name; }

// Resolves one URI against the model's folder, checks it against the byte budget and reads it
// whole. `user` is the UriReader that ParseChecked registers. Every refusal goes to `err`, but
// only the first stays in Refusal, which is what ParseChecked reports.
bool FsRead(std::vector<unsigned char>* out, std::string* err, const std::string& name, void* user) {
    auto* reader = static_cast<UriReader*>(user);
    auto refuse = [&](const std::string& reason) {
        const std::string line = "the file \"" + name + "\" it names " + reason;
        if (reader && reader->Refusal.empty()) reader->Refusal = line;
        if (err) *err += line + "\n";
        return false;
    };
    if (!reader || !reader->Content) return refuse("cannot be read: the model was given no folder to read files from");
    std::string reason;
    // Base "models" and name "ship.bin" give "models/ship.bin". An empty Base is left out, as
    // joining it would put a slash in front.
    const std::optional<std::string> path =
        ContentFolder::Normalise(reader->Base.empty() ? name : reader->Base + "/" + name, reason);
    if (!path) return refuse("is refused: " + reason);
    const std::optional<std::filesystem::path> file = reader->Content->Resolve(*path, Model::MaxFileBytes, reason);
    if (!file) return refuse("is refused: " + reason);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    // After a 40 MiB file, 24 MiB of the 64 are left, so a second file of 30 MiB is refused here
    // before any of it is read.
    if (ec || size > reader->BytesLeft) {
        return refuse("is refused: the files a model names add up to more than " +
                      DescribeByteCount(Model::MaxBufferBytes));
    }
    std::string bytes;
    // The read is capped as well, since the file may have grown after its size was asked.
    if (FileReadResult read =
            ReadWholeFile(*file, std::min<std::uintmax_t>(reader->BytesLeft, Model::MaxFileBytes), bytes);
        !read.Ok()) {
        return refuse(read.Reason);
    }
    // Charges the bytes really read, on each call, so a file read twice counts twice.
    reader->BytesLeft -= bytes.size();
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool FsWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    // ToGltf writes to a stream with a TinyGLTF of its own, so this callback only has to refuse.
    if (err) *err += "models are not written through the reader\n";
    return false;
}

// The JSON part of a model file: all of a .gltf, the first chunk of a .glb (empty when the .glb's
// header is damaged; the reader then refuses it).
std::string_view JsonPart(const std::string& bytes, bool binary) {
    if (!binary) return bytes;
    // A .glb starts with a 12-byte file header and the 8-byte header of its first chunk, whose
    // length field sits at offset 12.
    if (bytes.size() < 20) return {};
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);  // little-endian, as the format is
    // The stored length is only a claim and is cut to what is there: 500 in a file of 120 bytes
    // gives a view of 100. The view points into `bytes`, which must outlive it.
    return std::string_view(bytes).substr(20, std::min<size_t>(length, bytes.size() - 20));
}

// Before the reader builds anything: the sizes the document declares. The reader makes each
// buffer exactly as long as its byteLength says (from a file, a data URI or the .glb's binary
// chunk, which many buffers may name at once), so their sum bounds the memory of the buffers.
bool CheckDeclaredSizes(std::string_view json, std::string& error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception&) {
        return true;  // the reader says what is wrong with it
    }
    if (!doc.is_object()) return true;
    auto buffers = doc.find("buffers");
    if (buffers == doc.end() || !buffers->is_array()) return true;
    // Many empty buffers would add nothing to the sum below, so their number has its own cap.
    if (buffers->size() > Model::MaxBuffers) {
        error = "more than " + std::to_string(Model::MaxBuffers) + " buffers";
        return false;
    }
    // A double cannot wrap round as an integer sum could, so enormous declared lengths still end
    // up over the limit.
    double total = 0;
    for (const auto& b : *buffers) {
        if (!b.is_object()) continue;
        auto length = b.find("byteLength");
        // Negative lengths count as zero, or one of them could cancel a large one and bring the
        // sum back under the limit.
        if (length != b.end() && length->is_number()) total += std::max(0.0, length->get<double>());
    }
    if (total > static_cast<double>(Model::MaxBufferBytes)) {
        error = "its buffers add up to more than the " + DescribeByteCount(Model::MaxBufferBytes) + " a model may hold";
        return false;
    }
    return true;
}

// Images are not used (materials give colours); skip decoding them.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success keeps the reader from treating the undecoded image as an error.
    return true;
}

// ---- accessors ----

size_t ComponentBytes(int componentType) {
    // Zero stands for an unknown type. CheckAccessor refuses it before any size or address is
    // worked out from it.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Matrix types give zero too and so are refused, as no attribute read here is a matrix.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// The bytes of accessor `index` checked against its view and buffer: `first` points at element 0,
// `stride` steps between elements. False with a reason for anything out of range.
struct AccessorBytes {
    // Points into a buffer of the tinygltf::Model, so it is valid only while that model lives and
    // its buffers stay unchanged.
    const unsigned char* First = nullptr;
    size_t Stride = 0;
    size_t Count = 0;
    int ComponentType = 0;
    int Components = 0;
};

// The gate in front of ReadComponent and ReadIndex, which do no range checks of their own. It goes
// from accessor to view to buffer, testing each index before using it. On failure `out` may be
// partly filled and must not be read.
bool CheckAccessor(const tinygltf::Model& m, int index, AccessorBytes& out, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) {
        error = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    // A sparse accessor replaces some elements with values kept elsewhere, so reading its base
    // view alone would give wrong data.
    if (a.sparse.isSparse) {
        error = "accessor " + std::to_string(index) + " is sparse (not supported)";
        return false;
    }
    const size_t componentBytes = ComponentBytes(a.componentType);
    const int components = ComponentCount(a.type);
    if (componentBytes == 0 || components == 0) {
        error = "accessor " + std::to_string(index) + " has an unsupported element type";
        return false;
    }
    const size_t element = componentBytes * static_cast<size_t>(components);
    out.Count = a.count;
    out.ComponentType = a.componentType;
    out.Components = components;
    // Three times MaxVertices equals MaxIndices, as the accessor may hold indices. At the largest
    // stride of 252 this keeps the product in the range check below about 3.2 billion, which fits
    // even 32 unsigned bits.
    if (a.count > Model::MaxVertices * 3) {
        error = "accessor " + std::to_string(index) + " is too long";
        return false;
    }
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size()) {
        error = "accessor " + std::to_string(index) + " has no buffer view";
        return false;
    }
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size()) {
        error = "buffer view " + std::to_string(a.bufferView) + " names no buffer";
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    // A stride of zero means tightly packed: three floats then step by 12 bytes.
    const size_t stride = v.byteStride ? v.byteStride : element;
    if (stride < element || stride > 252) {  // glTF allows strides of 4 to 252 bytes
        error = "buffer view " + std::to_string(a.bufferView) + " has a stride shorter than its elements or over 252";
        return false;
    }
    // Each figure is compared with the buffer on its own before any are added, so the sums below
    // cannot wrap round.
    if (v.byteOffset > data.size() || v.byteLength > data.size() || a.byteOffset > v.byteLength) {
        error = "accessor " + std::to_string(index) + " reaches past the end of its buffer";
        return false;
    }
    const size_t viewEnd = v.byteOffset + v.byteLength;
    const size_t start = v.byteOffset + a.byteOffset;
    // Checked in steps that cannot overflow: every figure is at most a few hundred MiB.
    const size_t end = a.count == 0 ? start : start + stride * (a.count - 1) + element;
    if (viewEnd > data.size() || v.byteOffset > viewEnd || start > viewEnd || end > viewEnd) {
        error = "accessor " + std::to_string(index) + " reaches past the end of its buffer";
        return false;
    }
    out.First = data.data() + start;
    out.Stride = stride;
    return true;
}

// Element i, component c as a float (normalised integers map to 0..1 or -1..1).
float ReadComponent(const AccessorBytes& a, size_t i, int c, bool normalised) {
    // With floats at stride 16, component 1 of element 2 lies at 16 * 2 + 4 * 1 = 36 bytes from
    // First.
    const unsigned char* p = a.First + a.Stride * i + ComponentBytes(a.ComponentType) * static_cast<size_t>(c);
    switch (a.ComponentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied rather than read through a float pointer, because the address need not be
            // aligned for a float.
            std::memcpy(&f, p, 4);
            // A NaN or infinity becomes 0 here, or it would spread into bounds, normals and
            // matrices.
            return std::isfinite(f) ? f : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Normalised, 255 gives 1 and 51 gives 0.2.
            return normalised ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, p, 2);
            return normalised ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            int8_t s;
            std::memcpy(&s, p, 1);
            // The signed range is lopsided: -128 / 127 is about -1.008, so the result is held at
            // -1.
            return normalised ? std::max(static_cast<float>(s) / 127.0f, -1.0f) : static_cast<float>(s);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t s;
            std::memcpy(&s, p, 2);
            return normalised ? std::max(static_cast<float>(s) / 32767.0f, -1.0f) : static_cast<float>(s);
        }
        default: return 0.0f;
    }
}

// ConvertMesh has already limited the type to the three unsigned ones, so the default case is the
// 32-bit index.
uint32_t ReadIndex(const AccessorBytes& a, size_t i) {
    const unsigned char* p = a.First + a.Stride * i;
    switch (a.ComponentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, p, 2);
            return s;
        }
        default: {
            uint32_t s;
            std::memcpy(&s, p, 4);
            return s;
        }
    }
}

// A missing material or a factor without four numbers gives white, which leaves vertex colours
// unchanged when ConvertMesh multiplies them in.
Color MaterialColor(const tinygltf::Model& m, int material) {
    if (material < 0 || static_cast<size_t>(material) >= m.materials.size()) return Color::White();
    const std::vector<double>& f = m.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorFactor;
    if (f.size() != 4) return Color::White();
    // Clamping does not remove a NaN, so non-finite values are replaced by 1 first.
    auto c = [](double v) { return static_cast<float>(std::clamp(std::isfinite(v) ? v : 1.0, 0.0, 1.0)); };
    return {c(f[0]), c(f[1]), c(f[2]), c(f[3])};
}

// One glTF mesh (all its triangle primitives) as one of ours, in engine axes.
// Normals of one primitive's triangles (indices from `firstIndex`, vertices from `firstVertex`), made
// from its faces: each primitive costs its own size, never the whole mesh's.
void FaceNormals(Mesh& mesh, size_t firstIndex, size_t firstVertex) {
    // Clears the Up normals ConvertMesh put in as placeholders, which would otherwise be added
    // into the sums.
    for (size_t v = firstVertex; v < mesh.Normals.size(); ++v) mesh.Normals[v] = Vector3::Zero();
    // Both ranges run to the end of the mesh's lists, so this must be called straight after a
    // primitive is appended and before the next one.
    for (size_t i = firstIndex; i + 2 < mesh.Indices.size(); i += 3) {
        const uint32_t a = mesh.Indices[i], b = mesh.Indices[i + 1], c = mesh.Indices[i + 2];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so a
        // face with four times the area pulls four times as hard on a shared vertex's normal.
        const Vector3 n = Vector3::Cross(mesh.Vertices[b] - mesh.Vertices[a], mesh.Vertices[c] - mesh.Vertices[a]);
        mesh.Normals[a] += n;
        mesh.Normals[b] += n;
        mesh.Normals[c] += n;
    }
    for (size_t v = firstVertex; v < mesh.Normals.size(); ++v) mesh.Normals[v] = mesh.Normals[v].Normalized();
}

// What a model has used so far of its caps.
struct ModelTotals {
    // One instance serves all ConvertMesh calls of a parse, so many small meshes cannot pass the
    // caps together.
    size_t Vertices = 0;
    size_t Indices = 0;
};

// Appends each triangle primitive to `out`: accessors are checked and counted first, then vertices
// are copied, then indices, shifted to their place in the joined mesh. When it returns false `out`
// is half filled, and the caller throws it away.
bool ConvertMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm, Mesh& out, ModelTotals& totals,
                 std::string& error) {
    out.Name = gm.name;
    for (const tinygltf::Primitive& prim : gm.primitives) {
        // An unset mode (-1) counts as triangles, which is glTF's default.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines are not drawn
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) continue;
        AccessorBytes positions;
        if (!CheckAccessor(m, pos->second, positions, error)) return false;
        if (positions.Components != 3 || positions.ComponentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            error = "mesh '" + gm.name + "': positions are not three floats";
            return false;
        }
        // Counted before anything is appended, so the cap applies before the memory is taken.
        // CheckAccessor bounds each count, which keeps this sum from overflowing.
        totals.Vertices += positions.Count;
        if (totals.Vertices > Model::MaxVertices) {
            error = "more than " + std::to_string(Model::MaxVertices) + " vertices";
            return false;
        }
        AccessorBytes normals{}, colours{};
        bool hasNormals = false, hasColours = false;
        if (auto n = prim.attributes.find("NORMAL"); n != prim.attributes.end()) {
            if (!CheckAccessor(m, n->second, normals, error)) return false;
            // A normal list of the wrong shape or length is ignored, and FaceNormals fills in
            // instead. The equal count is what lets the loop below read normal i for every vertex
            // i.
            hasNormals = normals.Components == 3 && normals.Count == positions.Count;
        }
        if (auto c = prim.attributes.find("COLOR_0"); c != prim.attributes.end()) {
            if (!CheckAccessor(m, c->second, colours, error)) return false;
            // The count must match here too. Colours with three components leave alpha to the
            // material.
            hasColours = (colours.Components == 3 || colours.Components == 4) && colours.Count == positions.Count;
        }
        AccessorBytes idx{};
        if (prim.indices >= 0) {
            if (!CheckAccessor(m, prim.indices, idx, error)) return false;
            // ReadIndex tells only these types apart and would read four bytes for anything else.
            if (idx.Components != 1 || (idx.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                        idx.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                        idx.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                error = "mesh '" + gm.name + "': indices are not unsigned integers";
                return false;
            }
        }
        // Many primitives may name one long accessor: the indices are counted for the whole model.
        totals.Indices += prim.indices >= 0 ? idx.Count : positions.Count;
        if (totals.Indices > Model::MaxIndices) {
            error = "more than " + std::to_string(Model::MaxIndices) + " indices";
            return false;
        }
        const Color tint = MaterialColor(m, prim.material);
        // Taken before the vertices are appended: after 100 earlier vertices, this primitive's
        // index 2 becomes 102.
        const auto base = static_cast<uint32_t>(out.Vertices.size());
        const size_t firstIndex = out.Indices.size();
        for (size_t i = 0; i < positions.Count; ++i) {
            out.Vertices.push_back({-ReadComponent(positions, i, 0, false), ReadComponent(positions, i, 1, false),
                                    ReadComponent(positions, i, 2, false)});
            out.Normals.push_back(hasNormals ? Vector3{-ReadComponent(normals, i, 0, false),
                                                       ReadComponent(normals, i, 1, false),
                                                       ReadComponent(normals, i, 2, false)}
                                             : Vector3::Up());
            // Material and vertex colour multiply: a red factor of 0.5 with a vertex red of 0.8 is
            // stored as 0.4, so the mesh needs no material of its own.
            Color c = tint;
            if (hasColours) {
                // Integer colours are read as normalised whatever the accessor's own flag says;
                // float colours are unaffected by the argument.
                c.r *= ReadComponent(colours, i, 0, true);
                c.g *= ReadComponent(colours, i, 1, true);
                c.b *= ReadComponent(colours, i, 2, true);
                if (colours.Components == 4) c.a *= ReadComponent(colours, i, 3, true);
            }
            out.Colors.push_back(c);
        }
        std::vector<uint32_t> indices;
        if (prim.indices >= 0) {
            indices.reserve(idx.Count);
            for (size_t i = 0; i < idx.Count; ++i) {
                const uint32_t v = ReadIndex(idx, i);
                // Checked against this primitive's own vertices. A larger index would reach into
                // another primitive once base is added, or past the end of the mesh.
                if (v >= positions.Count) {
                    error = "mesh '" + gm.name + "': index " + std::to_string(v) + " names no vertex";
                    return false;
                }
                indices.push_back(v);
            }
        } else {
            for (size_t i = 0; i < positions.Count; ++i) indices.push_back(static_cast<uint32_t>(i));
        }
        // Mirroring x turns the triangles over: swap two corners to keep them facing out.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            // Triangle 0, 1, 2 is stored as 0, 2, 1. One or two indices left over at the end are
            // dropped by the loop's bound.
            out.Indices.push_back(base + indices[t]);
            out.Indices.push_back(base + indices[t + 2]);
            out.Indices.push_back(base + indices[t + 1]);
        }
        // Comes after the corners are swapped, because their order decides which side the computed
        // normals point to.
        if (!hasNormals) FaceNormals(out, firstIndex, base);
    }
    return true;
}

// Turns a rotation matrix into a quaternion by working out a large component first and dividing by
// it. A positive trace picks w; otherwise the largest diagonal entry picks x, y or z. That keeps
// the divisor s, four times the chosen component, away from zero.
Quaternion FromRotationMatrix(const float r[3][3]) {  // r[row][column]
    const float trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion q;
    if (trace > 0.0f) {
        // The identity has trace 3, so s = 4 and w = 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        // A half turn about x has diagonal 1, -1, -1 and trace -1, where w is 0 and could not be
        // divided by. Here s = 4 and x = 1.
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f;
        q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f;
        q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
    }
    // Takes out the small length error left by rounding in the matrix.
    return Quaternion::Normalize(q);
}

float Finite(double v, float fallback) { return std::isfinite(v) ? static_cast<float>(v) : fallback; }

// A node's local placement in glTF axes.
void NodePlacement(const tinygltf::Node& n, Vector3& t, Quaternion& r, Vector3& s) {
    t = {};
    r = Quaternion::Identity();
    s = {1, 1, 1};
    // A full matrix takes precedence: translation, rotation and scale are then not looked at.
    if (n.matrix.size() == 16) {
        const std::vector<double>& m = n.matrix;  // column-major
        t = {Finite(m[12], 0), Finite(m[13], 0), Finite(m[14], 0)};
        float cols[3][3];
        for (int c = 0; c < 3; ++c) {
            // Column c, row r is at c * 4 + r, so the translation read above is column 3, at 12 to
            // 14. The bottom row is ignored.
            for (int row = 0; row < 3; ++row) cols[c][row] = Finite(m[static_cast<size_t>(c * 4 + row)], 0);
        }
        float scale[3];
        for (int c = 0; c < 3; ++c) {
            // The length of a column is the scale along that axis: column (0, 2, 0) gives 2.
            scale[c] = std::sqrt(cols[c][0] * cols[c][0] + cols[c][1] * cols[c][1] + cols[c][2] * cols[c][2]);
        }
        s = {scale[0], scale[1], scale[2]};
        float rot[3][3];
        for (int row = 0; row < 3; ++row) {
            // Dividing by the length leaves the bare rotation. A column of almost no length has no
            // direction, so the identity's column takes its place rather than a division by zero.
            // The result is indexed row first, as FromRotationMatrix expects.
            for (int c = 0; c < 3; ++c)
                rot[row][c] = scale[c] > 1e-8f ? cols[c][row] / scale[c] : (row == c ? 1.0f : 0.0f);
        }
        r = FromRotationMatrix(rot);
        return;
    }
    if (n.translation.size() == 3)
        t = {Finite(n.translation[0], 0), Finite(n.translation[1], 0), Finite(n.translation[2], 0)};
    if (n.rotation.size() == 4) {
        // Non-finite parts fall back to those of the identity rotation, one by one, before
        // normalising.
        r = Quaternion::Normalize(
            {Finite(n.rotation[0], 0), Finite(n.rotation[1], 0), Finite(n.rotation[2], 0), Finite(n.rotation[3], 1)});
    }
    if (n.scale.size() == 3) s = {Finite(n.scale[0], 1), Finite(n.scale[1], 1), Finite(n.scale[2], 1)};
}

}  // namespace

// Only the path is filled in, so the overload below uses it directly as the file and leaves _root
// empty.
void Model::LoadFile(const std::string& path) { LoadFile(ContentPath{path, {}}); }

void Model::LoadFile(const ContentPath& path) {
    _path = path.Path;
    _file = path.File.empty() ? std::filesystem::path(path.Path) : path.File;
    // An empty _root is how EnsureLoaded later tells a file named by code from one found in a
    // content folder.
    _root = path.File.empty() ? std::filesystem::path() : path.Root;
    _pending = true;
    _failed = false;
    _readError.clear();
    _nodes.clear();
    _meshes.clear();
    // The old content is gone at once, so a mesh cached by RestMesh must count as out of date.
    ++_version;
}

// Reads the file named by LoadFile on the first question about the model, and once only per
// LoadFile. It is const so that the accessors can call it; the fields it changes are mutable.
void Model::EnsureLoaded() const {
    if (!_pending) return;
    // Cleared before the read, so a failed file is not tried again at every question, and an
    // accessor called along the way returns at once.
    _pending = false;
    std::string bytes, error;
    auto* self = const_cast<Model*>(this);  // lazy read of a logically const asset
    bool ok = false;
    const FileReadResult read = ReadWholeFile(_file, MaxFileBytes, bytes);
    if (!read.Ok()) {
        error = "the file " + read.Reason;
    } else if (!_root.empty()) {
        // Named by content: what it names is a content path next to it, in the same content folder.
        std::string reason;
        // A path of "models/ship.gltf" gives the folder "models", next to which the model's URIs
        // are looked up. A path that cannot be normalised leaves the folder empty, which means the
        // content root.
        const std::optional<std::string> norm = ContentFolder::Normalise(_path, reason);
        const std::string folder = norm ? std::filesystem::path(*norm).parent_path().string() : std::string();
        ok = self->Parse(bytes, ContentFolder(_root), folder, error);
    } else {
        // For a bare file name the parent folder is empty, and that Parse then lets the model name
        // no files.
        ok = self->Parse(bytes, _file.parent_path().string(), error);
    }
    if (!ok) {
        Log::Warning("Model '" + _path + "' could not be read (" + error + "); nothing is drawn for it");
        // Needed here as well as in Parse, because a file that could not be read never got that
        // far.
        _failed = true;
        // Parse hands its reason back only through `error`; this copy is what ReadError() returns.
        _readError = error;
        _nodes.clear();
        _meshes.clear();
    }
}

bool Model::Parse(const std::string& bytes, const std::string& folder, std::string& error) {
    // Without a content folder FsRead refuses every file, but buffers embedded as data URIs still
    // work.
    if (folder.empty()) return Parse(bytes, nullptr, "", error);
    // The given folder itself becomes the content root, so names resolve directly inside it. The
    // local object is enough, as nothing keeps the pointer after the call.
    const ContentFolder content{std::filesystem::path(folder)};
    return Parse(bytes, &content, "", error);
}

bool Model::Parse(const std::string& bytes, const ContentFolder& content, const std::string& modelFolder,
                  std::string& error) {
    return Parse(bytes, &content, modelFolder, error);
}

// Empties the model, runs ParseChecked and turns any failure into an empty model marked as failed,
// so that callers never see half of the nodes or meshes.
bool Model::Parse(const std::string& bytes, const ContentFolder* content, const std::string& modelFolder,
                  std::string& error) {
    // Drops a pending LoadFile, which would otherwise replace the parsed content at the next
    // question.
    _pending = false;
    _failed = false;
    _readError.clear();
    _nodes.clear();
    _meshes.clear();
    // Raised even if parsing then fails, since the former content is already gone.
    ++_version;
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        _failed = true;
        _nodes.clear();
        _meshes.clear();
        return false;
    };
    // However large or strange the file, running out of memory is this file's error, never an
    // exception that escapes into the frame.
    try {
        // ParseChecked leaves its reason in `error`; fail runs only when it returns false and
        // clears whatever was built so far.
        return ParseChecked(bytes, content, modelFolder, error) || fail(error);
    } catch (const std::bad_alloc&) {
        // The text is short, but the lists are released right after it is stored, giving the
        // memory back.
        return fail("out of memory while reading it");
    } catch (const std::length_error&) {
        // Standard containers throw length_error when asked for more elements than they could ever
        // hold.
        return fail("out of memory while reading it");
    }
}

// Works in three stages: limits are checked on the raw JSON, tinygltf parses the document, then
// the node tree is walked from its roots, converting each mesh at its first use. Nodes and meshes
// go straight into the model's lists, so after a false return the caller has to clear them, as
// Parse does.
bool Model::ParseChecked(const std::string& bytes, const ContentFolder* content, const std::string& modelFolder,
                         std::string& error) {
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        return false;
    };
    if (bytes.size() > MaxFileBytes) return fail("the file is larger than the 64 MiB limit");
    // The first four bytes decide between .glb and .gltf; the file's extension plays no part.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    // The reader reads nested values (extras, extensions) by recursion: a document nesting deeper
    // than any model needs is refused before it sees it, as scene files are.
    const std::string_view json = JsonPart(bytes, binary);
    if (JsonNestingDepth(json, MaxJsonDepth) > MaxJsonDepth) {
        return fail("values nest deeper than " + std::to_string(MaxJsonDepth) + " levels of lists and objects");
    }
    if (!CheckDeclaredSizes(json, error)) return false;
    tinygltf::TinyGLTF reader;
    UriReader uris;
    uris.Content = content;
    uris.Base = modelFolder;
    // The callbacks reach `uris` through a plain pointer, so it has to stay alive until loading is
    // over.
    reader.SetFsCallbacks({&FsFileExists, &FsExpand, &FsRead, &FsWrite, &uris});
    reader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model gm;
    std::string err, warn;
    bool ok = false;
    try {
        // The base folder is empty: the reader hands every URI over as written, and FsRead
        // resolves it next to the model.
        ok = binary
                 ? reader.LoadBinaryFromMemory(&gm, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<unsigned int>(bytes.size()), "")
                 : reader.LoadASCIIFromString(&gm, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                              "");
    } catch (const std::bad_alloc&) {
        // Passed on so that Parse reports it as a lack of memory; the handler below would call the
        // document malformed.
        throw;
    } catch (const std::exception& e) {
        return fail(std::string("not a glTF document: ") + e.what());
    }
    // A refused file fails the model even where the reader would only warn (images).
    if (!uris.Refusal.empty()) return fail(uris.Refusal);
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
        // The reader's message may be empty, so a general reason stands in and a failure always
        // has text.
        return fail(err.empty() ? "not a glTF document" : err);
    }
    if (gm.nodes.size() > MaxNodes) return fail("more than " + std::to_string(MaxNodes) + " nodes");

    // Roots: the default scene's, else the first scene's, else every node no other node names.
    std::vector<int> roots;
    // A negative default scene means the document names none.
    const int sceneIndex = gm.defaultScene >= 0 ? gm.defaultScene : 0;
    if (static_cast<size_t>(sceneIndex) < gm.scenes.size()) {
        roots = gm.scenes[static_cast<size_t>(sceneIndex)].nodes;
    } else {
        // Marks every node that appears as a child. With node 0 holding 1 and 2, only 0 is left as
        // a root. Child indices out of range are passed over here and refused when the walk
        // reaches them.
        std::vector<bool> child(gm.nodes.size(), false);
        for (const auto& n : gm.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = true;
        for (size_t i = 0; i < child.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    // Reaching a node twice means a shared child or a loop. Refusing it guarantees that the walk
    // ends, with each node having one parent at most.
    std::vector<bool> visited(gm.nodes.size(), false);
    // Two nodes naming the same glTF mesh share one of ours, which is converted and counted
    // against the caps once.
    std::map<int, int> meshOf;  // glTF mesh index -> ours
    ModelTotals totals;
    struct Pending {
        int Node;
        // An index into _nodes, unlike Node, which is an index into the document's list.
        int Parent;
    };
    std::vector<Pending> stack;
    // Pushed last to first, so that the first root is popped first and the document's order is
    // kept.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        if (p.Node < 0 || static_cast<size_t>(p.Node) >= gm.nodes.size()) return fail("a node index is out of range");
        if (visited[static_cast<size_t>(p.Node)])
            return fail("node " + std::to_string(p.Node) + " appears twice in the tree");
        visited[static_cast<size_t>(p.Node)] = true;
        const tinygltf::Node& gn = gm.nodes[static_cast<size_t>(p.Node)];
        ModelNode node;
        // An unnamed node gets its document index, such as "Node7", so FindNode can still find it.
        node.Name = gn.name.empty() ? "Node" + std::to_string(p.Node) : gn.name;
        node.Parent = p.Parent;
        Vector3 t, s;
        Quaternion r;
        NodePlacement(gn, t, r, s);
        node.Position = {-t.x, t.y, t.z};
        // A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), while a
        // turn about x keeps its sign.
        node.Rotation = {r.x, -r.y, -r.z, r.w};
        // Scale is unchanged, as mirroring an axis does not alter the factor along it.
        node.Scale = s;
        if (gn.mesh >= 0) {
            if (static_cast<size_t>(gn.mesh) >= gm.meshes.size())
                return fail("node '" + node.Name + "' names a missing mesh");
            auto found = meshOf.find(gn.mesh);
            if (found == meshOf.end()) {
                Mesh mesh;
                if (!ConvertMesh(gm, gm.meshes[static_cast<size_t>(gn.mesh)], mesh, totals, error)) return fail(error);
                _meshes.push_back(std::make_shared<const Mesh>(std::move(mesh)));
                found = meshOf.emplace(gn.mesh, static_cast<int>(_meshes.size() - 1)).first;
            }
            node.MeshIndex = found->second;
        }
        _nodes.push_back(std::move(node));
        const int self = static_cast<int>(_nodes.size() - 1);
        // Children are pushed only once their parent is in _nodes, so a parent's index is lower
        // than its children's, as BuildMesh and ToGltf need. The reverse order makes the first
        // child come out first, followed by its whole subtree.
        for (auto it = gn.children.rbegin(); it != gn.children.rend(); ++it) stack.push_back({*it, self});
    }
    // Parse raised the version when it emptied the lists; filling them is a further change.
    ++_version;
    return true;
}

// Packs all vertex and index data into one buffer, with a view and an accessor for each array,
// then writes nodes and meshes under the same indices they have here. A model still waiting for
// its file is read first. On failure the result is an empty string and `error` holds the reason.
std::string Model::ToGltf(std::string& error) const {
    EnsureLoaded();
    tinygltf::Model gm;
    gm.asset.version = "2.0";
    gm.asset.generator = "arcade-tool";
    tinygltf::Buffer buffer;
    // Pads to a multiple of four before adding, as glTF wants floats and 32-bit indices aligned to
    // their size: with 10 bytes stored, two zeros go in and the offset returned is 12.
    auto append = [&](const void* data, size_t bytes) {
        while (buffer.data.size() % 4) buffer.data.push_back(0);
        const size_t offset = buffer.data.size();
        const auto* p = static_cast<const unsigned char*>(data);
        buffer.data.insert(buffer.data.end(), p, p + bytes);
        return offset;
    };
    auto addView = [&](const void* data, size_t bytes, int target) {
        tinygltf::BufferView v;
        // The only buffer has index 0, though it joins gm.buffers only after all data is in.
        v.buffer = 0;
        v.byteOffset = append(data, bytes);
        v.byteLength = bytes;
        v.target = target;
        gm.bufferViews.push_back(v);
        return static_cast<int>(gm.bufferViews.size() - 1);
    };
    auto addAccessor = [&](int view, int componentType, int type, size_t count) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        gm.accessors.push_back(a);
        return static_cast<int>(gm.accessors.size() - 1);
    };
    // One material per distinct colour, shared by every mesh.
    std::map<std::array<int, 4>, int> materialOf;
    auto materialFor = [&](Color c) {
        // Colours are told apart at 8 bits a channel: 0.5 * 255 = 127.5 rounds to 128, so 0.5 and
        // 0.502 share one material.
        const std::array<int, 4> key{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                                     static_cast<int>(std::lround(c.b * 255)),
                                     static_cast<int>(std::lround(c.a * 255))};
        auto it = materialOf.find(key);
        if (it != materialOf.end()) return it->second;
        tinygltf::Material m;
        char name[16];
        // The mask keeps each channel to two hex digits even when a colour lies outside 0..1, so
        // the name always fits its 16 bytes.
        std::snprintf(name, sizeof name, "%02X%02X%02X", key[0] & 0xff, key[1] & 0xff, key[2] & 0xff);
        m.name = name;
        // Written from the rounded key, so the stored factor does not depend on which of several
        // close colours came first.
        m.pbrMetallicRoughness.baseColorFactor = {key[0] / 255.0, key[1] / 255.0, key[2] / 255.0, key[3] / 255.0};
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 0.9;
        // glTF's default mode is opaque and ignores alpha, so translucent colours must ask for
        // blending.
        if (key[3] < 255) m.alphaMode = "BLEND";
        gm.materials.push_back(m);
        const int index = static_cast<int>(gm.materials.size() - 1);
        materialOf.emplace(key, index);
        return index;
    };
    for (const auto& mesh : _meshes) {
        tinygltf::Mesh out;
        out.name = mesh->Name;
        // Triangles grouped by the colour of their first corner: one primitive per colour.
        std::map<std::array<int, 4>, std::vector<uint32_t>> groups;
        std::map<std::array<int, 4>, Color> colourOf;
        for (size_t t = 0; t + 2 < mesh->Indices.size(); t += 3) {
            const uint32_t i0 = mesh->Indices[t];
            const Color c = i0 < mesh->Colors.size() ? mesh->Colors[i0] : Color::White();
            // Must round exactly as materialFor does, so that each group ends up with a single
            // material.
            const std::array<int, 4> key{
                static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255)), static_cast<int>(std::lround(c.a * 255))};
            // Later triangles overwrite the entry, which does no harm as all colours under one key
            // round to the same material.
            colourOf[key] = c;
            auto& g = groups[key];
            g.insert(g.end(), {mesh->Indices[t], mesh->Indices[t + 1], mesh->Indices[t + 2]});
        }
        for (const auto& [key, tris] : groups) {
            // Each primitive gets its own compact vertex list.
            std::map<uint32_t, uint32_t> remap;
            std::vector<float> positions, normals;
            std::vector<uint32_t> indices;
            // Starts inside out, so the first vertex sets both corners of the box.
            Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            for (size_t k = 0; k < tris.size(); k += 3) {
                // Back to glTF axes: mirror x and swap two corners.
                for (const size_t corner : {k, k + 2, k + 1}) {
                    const uint32_t v = tris[corner];
                    // The size is taken before the insertion, so a new vertex gets the next free
                    // number and a known one keeps its own. A first triangle 40, 41, 42 is visited
                    // as 40, 42, 41, and these become 0, 1, 2.
                    auto [it, added] = remap.emplace(v, static_cast<uint32_t>(remap.size()));
                    if (added) {
                        // An index beyond the vertex list is written as the origin, and a missing
                        // normal as Up, rather than reading past the end.
                        const Vector3 p = v < mesh->Vertices.size() ? mesh->Vertices[v] : Vector3{};
                        const Vector3 n = v < mesh->Normals.size() ? mesh->Normals[v] : Vector3::Up();
                        positions.insert(positions.end(), {-p.x, p.y, p.z});
                        normals.insert(normals.end(), {-n.x, n.y, n.z});
                        // Uses the mirrored x, because the box must describe the values as
                        // written, not the engine's.
                        lo = {std::min(lo.x, -p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                        hi = {std::max(hi.x, -p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                    }
                    indices.push_back(it->second);
                }
            }
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            const size_t count = positions.size() / 3;
            const int pos =
                addAccessor(addView(positions.data(), positions.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
            // glTF requires minimum and maximum on position accessors.
            gm.accessors[static_cast<size_t>(pos)].minValues = {lo.x, lo.y, lo.z};
            gm.accessors[static_cast<size_t>(pos)].maxValues = {hi.x, hi.y, hi.z};
            const int nor =
                addAccessor(addView(normals.data(), normals.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
            prim.attributes["POSITION"] = pos;
            prim.attributes["NORMAL"] = nor;
            // Indices are written with 32 bits whatever the vertex count, so no width has to be
            // chosen.
            prim.indices = addAccessor(
                addView(indices.data(), indices.size() * sizeof(uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
            prim.material = materialFor(colourOf[key]);
            out.primitives.push_back(std::move(prim));
        }
        // One entry per mesh, in order, so each node's MeshIndex can be written unchanged.
        gm.meshes.push_back(std::move(out));
    }
    // A model without meshes has no bytes: an empty buffer would not read back.
    if (!buffer.data.empty()) gm.buffers.push_back(std::move(buffer));
    tinygltf::Scene scene;
    scene.name = Name;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const ModelNode& n = _nodes[i];
        tinygltf::Node out;
        out.name = n.Name;
        // Values equal to glTF's defaults are left out; a reader fills in the same ones.
        if (n.Position != Vector3{}) out.translation = {-n.Position.x, n.Position.y, n.Position.z};
        const Quaternion r = n.Rotation;
        // The same sign change as on reading: applying it twice gives the first rotation back, so
        // models survive a round trip.
        if (!(r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1)) out.rotation = {r.x, -r.y, -r.z, r.w};
        if (n.Scale != Vector3{1, 1, 1}) out.scale = {n.Scale.x, n.Scale.y, n.Scale.z};
        // An index of -1 also means no mesh to tinygltf.
        out.mesh = n.MeshIndex;
        gm.nodes.push_back(std::move(out));
        if (n.Parent < 0) {
            scene.nodes.push_back(static_cast<int>(i));
        } else if (static_cast<size_t>(n.Parent) < i) {
            // The parent's lower index means its entry is already in gm.nodes and can take the
            // child.
            gm.nodes[static_cast<size_t>(n.Parent)].children.push_back(static_cast<int>(i));
        } else {
            // AddNode and the reader both put parents first. In any other order the parent's entry
            // would not exist yet, so the document is given up.
            error = "node '" + n.Name + "' has a parent that comes after it";
            return {};
        }
    }
    gm.scenes.push_back(std::move(scene));
    gm.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    std::ostringstream text;
    // The first flag asks for indented text, the second for JSON rather than .glb. Written to a
    // stream, the buffer goes into the text itself as a data URI.
    if (!writer.WriteGltfSceneToStream(&gm, text, true, false)) {
        error = "the glTF writer failed";
        return {};
    }
    return text.str();
}

}  // namespace Engine
