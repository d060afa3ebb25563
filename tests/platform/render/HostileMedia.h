#pragma once
// Generated hostile models and images, shared by the unit tests (small sizes) and the reliability
// driver (full sizes). Each writes its files below `root` (an assets folder) and returns the asset
// file to load; the Reason constants are what the refusal must say.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace HostileMedia {

namespace fs = std::filesystem;

inline void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A triangle: three float positions (36 bytes) and three 16-bit indices (padded to 8).
inline std::string TriangleBytes() {
    std::string b(44, '\0');
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint16_t indices[4] = {0, 1, 2, 0};
    std::memcpy(b.data(), positions, 36);
    std::memcpy(b.data() + 36, indices, 8);
    return b;
}
inline constexpr const char* TriangleUri =
    "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAIAAAA=";
// The views and accessors of the triangle in buffer 0.
inline constexpr const char* TriangleViews =
    R"("bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
       "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,0,1]},
                     {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}])";

// A model document of one mesh made of `primitives` (JSON text), the buffers and the rest given.
inline std::string Document(const std::string& primitives, const std::string& buffers, const std::string& rest) {
    return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [)" +
           primitives + R"(]}], "buffers": [)" + buffers + "], " + rest + "}";
}
inline constexpr const char* OneTriangle = R"({"attributes": {"POSITION": 0}, "indices": 1})";

// A .glb: the JSON chunk (padded with spaces) and a binary chunk (padded with zeros).
inline std::string Glb(std::string json, std::string bin) {
    while (json.size() % 4) json.push_back(' ');
    while (bin.size() % 4) bin.push_back('\0');
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const uint32_t total = static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size()));
    std::string out = "glTF" + u32(2) + u32(total) + u32(static_cast<uint32_t>(json.size())) + "JSON" + json;
    if (!bin.empty()) out += u32(static_cast<uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
    return out;
}

// An asset file of `type` in `folder`, named after `file` there, whose Path is `folder`/`file`.
inline std::string MediaAsset(const fs::path& root, const std::string& folder, const std::string& type,
                              const std::string& file) {
    const std::string stem = fs::path(file).stem().string();
    const std::string asset = folder + "/" + stem + ".asset.json";
    Write(root / asset, R"({"type": ")" + type + R"(", "name": ")" + stem + type + R"(", "fields": {"Path": ")" +
                            folder + "/" + file + R"("}})");
    return asset;
}
inline std::string ModelAsset(const fs::path& root, const std::string& file) {
    return MediaAsset(root, "models", "Model", file);
}

// `levels` nested lists in the document's extras (a .glb when `binary`).
inline constexpr const char* DeepReason = "values nest deeper than";
inline std::string DeepExtras(const fs::path& root, int levels, bool binary) {
    const std::string deep =
        std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
    const std::string json =
        Document(OneTriangle, R"({"uri": ")" + std::string(TriangleUri) + R"(", "byteLength": 44})",
                 std::string(TriangleViews) + R"(, "extras": )" + deep);
    const std::string file = binary ? "Deep.glb" : "Deep.gltf";
    Write(root / "models" / file, binary ? Glb(json, {}) : json);
    return ModelAsset(root, file);
}

// A buffer (or, with `image`, an image) whose URI is a symbolic link inside models/ to a file
// outside the assets folder.
inline constexpr const char* LinkReason = "leads outside the assets folder";
inline std::string LinkOut(const fs::path& root, bool image) {
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside.bin");
    Write(outside, TriangleBytes());
    fs::create_directories(root / "models");
    fs::remove(root / "models/link.bin");
    fs::create_symlink(outside, root / "models/link.bin");
    const std::string buffer = image ? R"({"uri": ")" + std::string(TriangleUri) + R"(", "byteLength": 44})"
                                     : std::string(R"({"uri": "link.bin", "byteLength": 44})");
    std::string rest = TriangleViews;
    if (image) rest += R"(, "images": [{"uri": "link.bin"}])";
    const std::string file = image ? "LinkImage.gltf" : "LinkBuffer.gltf";
    Write(root / "models" / file, Document(OneTriangle, buffer, rest));
    return ModelAsset(root, file);
}

// A buffer URI that names a FIFO.
inline constexpr const char* FifoReason = "is not a regular file (a FIFO)";
inline std::string FifoBuffer(const fs::path& root) {
    fs::create_directories(root / "models");
    ::mkfifo((root / "models/pipe.bin").c_str(), 0600);
    Write(root / "models/Pipe.gltf", Document(OneTriangle, R"({"uri": "pipe.bin", "byteLength": 44})", TriangleViews));
    return ModelAsset(root, "Pipe.gltf");
}

// `buffers` buffers that all name one file of `fileBytes` (or, with `glb`, the binary chunk).
inline constexpr const char* ManyBuffersReason = "buffers add up to more than";
inline std::string ManyBuffersOnOneFile(const fs::path& root, int buffers, size_t fileBytes, bool glb) {
    std::string bytes = TriangleBytes();
    bytes.resize(fileBytes, '\0');
    std::string list;
    const std::string one = glb ? R"({"byteLength": )" + std::to_string(fileBytes) + "}"
                                : R"({"uri": "big.bin", "byteLength": )" + std::to_string(fileBytes) + "}";
    for (int i = 0; i < buffers; ++i) list += (i ? "," : "") + one;
    const std::string json = Document(OneTriangle, list, TriangleViews);
    const std::string file = glb ? "ManyBuffers.glb" : "ManyBuffers.gltf";
    if (glb) {
        Write(root / "models" / file, Glb(json, bytes));
    } else {
        Write(root / "models/big.bin", bytes);
        Write(root / "models" / file, json);
    }
    return ModelAsset(root, file);
}

// `primitives` primitives that all name one index accessor of `indices` indices.
inline constexpr const char* IndexReason = "indices";
inline std::string HugeIndexCount(const fs::path& root, int primitives, size_t indices) {
    std::string bytes = TriangleBytes().substr(0, 36);
    bytes.resize(36 + indices * 4, '\0');  // 32-bit indices, all naming vertex 0
    std::string list;
    for (int i = 0; i < primitives; ++i) list += std::string(i ? "," : "") + OneTriangle;
    const std::string views =
        R"("bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": )" +
        std::to_string(indices * 4) + R"(}],
       "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,0,1]},
                     {"bufferView": 1, "componentType": 5125, "count": )" +
        std::to_string(indices) + R"(, "type": "SCALAR"}])";
    Write(root / "models/indices.bin", bytes);
    Write(root / "models/Indices.gltf",
          Document(list, R"({"uri": "indices.bin", "byteLength": )" + std::to_string(bytes.size()) + "}", views));
    return ModelAsset(root, "Indices.gltf");
}

// `primitives` triangles in one mesh, without normals: it must load (in time proportional to its
// size), with each triangle's normal made from its own face.
inline std::string ManyPrimitives(const fs::path& root, int primitives) {
    std::string list;
    list.reserve(static_cast<size_t>(primitives) * 48);
    for (int i = 0; i < primitives; ++i) list += std::string(i ? "," : "") + OneTriangle;
    Write(root / "models/Many.gltf",
          Document(list, R"({"uri": ")" + std::string(TriangleUri) + R"(", "byteLength": 44})", TriangleViews));
    return ModelAsset(root, "Many.gltf");
}

// ---- images ----

inline std::string SpriteAsset(const fs::path& root, const std::string& file) {
    return MediaAsset(root, "sprites", "Sprite", file);
}

// The first bytes of a JPEG file (enough for any reader to take it for one), named .png.
inline constexpr const char* JpegReason = "is a JPEG file, not the PNG its name says";
inline std::string JpegBytes() {
    std::string b = std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    b += std::string("\xff\xdb\x00\x43\x00", 5) + std::string(64, '\x10') + std::string("\xff\xd9", 2);
    return b;
}
inline std::string JpegNamedPng(const fs::path& root) {
    Write(root / "sprites/photo.png", JpegBytes());
    return SpriteAsset(root, "photo.png");
}

// A PNG whose header asks for width x height pixels, followed by a little deflated data: a file of
// a few dozen bytes that would decode to width * height * 4 bytes.
inline constexpr const char* SizeReason = "larger than images may be";
inline std::string PngHeaderBytes(uint32_t width, uint32_t height) {
    auto be = [](uint32_t v) {
        const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
        return std::string(b, 4);
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += be(13) + "IHDR" + be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
    png += be(11) + "IDAT" + std::string("\x78\x9c\xed\xc1\x01\x0d\x00\x00\x00\xc2\xa0", 11) + be(0);
    png += be(0) + "IEND" + be(0xae426082u);
    return png;
}
inline std::string PngBomb(const fs::path& root, uint32_t width, uint32_t height) {
    Write(root / "sprites/bomb.png", PngHeaderBytes(width, height));
    return SpriteAsset(root, "bomb.png");
}

}  // namespace HostileMedia
