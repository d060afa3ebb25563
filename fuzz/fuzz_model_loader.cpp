// Fuzzes the model loader: any bytes, as a .gltf document, as a .glb, or (first byte 1) as the JSON
// chunk of a .glb, must give either a model whose every index names a vertex and that writes back
// and reads again, or a refusal with a reason and an empty model. Never a crash, never a read
// outside the fixture's content folder (a buffer beside the model, a link out, a FIFO).
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/ContentFiles.h"
#include "platform/core/Log.h"
#include "platform/render/Model.h"

namespace {

struct Fixture {
    std::filesystem::path Root;
    Engine::ContentFolder Content;

    Fixture() {
        Root = std::filesystem::temp_directory_path() / ("arcade-fuzz-model-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root / "assets/models");
        // A triangle's buffer beside the model (44 bytes), a link out of the folder, a FIFO.
        std::string triangle(44, '\0');
        const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 0, 1};
        const uint16_t indices[4] = {0, 1, 2, 0};
        std::memcpy(triangle.data(), positions, 36);
        std::memcpy(triangle.data() + 36, indices, 8);
        std::ofstream(Root / "assets/models/tri.bin", std::ios::binary) << triangle;
        std::ofstream(Root / "outside.bin", std::ios::binary) << triangle;
        std::error_code ec;
        std::filesystem::create_symlink(Root / "outside.bin", Root / "assets/models/link.bin", ec);
        ::mkfifo((Root / "assets/models/pipe.bin").c_str(), 0600);
        Content = Engine::ContentFolder(Root / "assets");
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
    }
};

std::string AsGlb(std::string json) {
    while (json.size() % 4) json.push_back(' ');
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    return "glTF" + u32(2) + u32(static_cast<uint32_t>(20 + json.size())) + u32(static_cast<uint32_t>(json.size())) +
           "JSON" + json;
}

void CheckModel(const Engine::Model& m) {
    for (const auto& mesh : m.Meshes()) {
        if (mesh->Normals.size() != mesh->Vertices.size() || mesh->Colors.size() != mesh->Vertices.size()) abort();
        for (uint32_t i : mesh->Indices) {
            if (i >= mesh->VertexCount()) abort();
        }
    }
    for (size_t i = 0; i < m.Nodes().size(); ++i) {
        const Engine::ModelNode& n = m.Nodes()[i];
        if (n.Parent >= static_cast<int>(i)) abort();
        if (n.MeshIndex >= static_cast<int>(m.Meshes().size())) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    static Engine::LogCapture quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes[0] == '\x01') bytes = AsGlb(bytes.substr(1));
    Engine::Model model("Fuzz");
    std::string error;
    if (!model.Parse(bytes, fixture.Content, "models", error)) {
        if (error.empty() || !model.Nodes().empty() || !model.Meshes().empty()) abort();
        return 0;
    }
    CheckModel(model);
    // What reads writes back, and the written document reads again to the same shape.
    const std::string text = model.ToGltf(error);
    if (text.empty()) return 0;  // a node tree the writer cannot express
    Engine::Model again("Again");
    if (!again.Parse(text, "", error)) abort();
    CheckModel(again);
    if (again.Nodes().size() != model.Nodes().size() || again.Meshes().size() != model.Meshes().size()) abort();
    return 0;
}
