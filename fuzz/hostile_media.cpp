// Hostile models and images at full size with the loader's default caps: generates each case into
// its own assets folder below DIR, loads it, and checks that it is refused with its reason (or
// read, for a model that is only large) without crashing, hanging or running out of memory; then
// checks that the content tool reports it as an error.
//
//   hostile_media DIR      prints "case NAME ok|FAIL ..." per case and "cases N failures F"
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/HostileMedia.h"
#include "platform/render/Model.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/ContentChecks.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTestTypes.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    std::string Name;
    std::function<std::string(const fs::path& root)> Make;  // returns the asset file to load
    std::string Reason;                                     // empty: the model must read
};

long PeakRssKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Loads the asset and reads the file it names (models are read on first use, images when drawn);
// the reason it was refused, or empty.
std::string LoadAndRead(Engine::SceneLoader& loader, const std::string& asset) {
    Engine::Asset* a = loader.LoadAsset(asset);
    if (!a) {
        std::string problems = "the asset file did not load:";
        for (const auto& p : loader.Problems()) problems += " " + p.ToString();
        return problems;
    }
    if (auto* model = dynamic_cast<Engine::Model*>(a)) return model->Failed() ? model->ReadError() : std::string();
    if (auto* sprite = dynamic_cast<Engine::Sprite*>(a)) {
        Engine::LogCapture log;
        if (!sprite->GetTexture()->IsPlaceholder()) return {};
        return log.Lines().empty() ? std::string("a placeholder, no reason logged") : log.Lines().front().Message;
    }
    return "neither a model nor a sprite";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_media DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    namespace H = HostileMedia;
    const std::vector<Case> cases = {
        {"model-extras-20000-deep", [](const fs::path& r) { return H::DeepExtras(r, 20000, false); }, H::DeepReason},
        {"model-glb-extras-20000-deep", [](const fs::path& r) { return H::DeepExtras(r, 20000, true); }, H::DeepReason},
        {"model-extras-4000000-deep", [](const fs::path& r) { return H::DeepExtras(r, 4000000, false); },
         H::DeepReason},
        {"model-buffer-linked-outside", [](const fs::path& r) { return H::LinkOut(r, false); }, H::LinkReason},
        {"model-image-linked-outside", [](const fs::path& r) { return H::LinkOut(r, true); }, H::LinkReason},
        {"model-buffer-fifo", [](const fs::path& r) { return H::FifoBuffer(r); }, H::FifoReason},
        {"model-1000-buffers-on-16-mib-file",
         [](const fs::path& r) { return H::ManyBuffersOnOneFile(r, 1000, 16u << 20, false); }, H::ManyBuffersReason},
        {"model-1000-buffers-on-16-mib-glb-chunk",
         [](const fs::path& r) { return H::ManyBuffersOnOneFile(r, 1000, 16u << 20, true); }, H::ManyBuffersReason},
        {"model-1000-primitives-of-4m-indices", [](const fs::path& r) { return H::HugeIndexCount(r, 1000, 4u << 20); },
         "more than 12582912 indices"},
        {"model-100000-primitives", [](const fs::path& r) { return H::ManyPrimitives(r, 100000); }, ""},
        {"image-jpeg-named-png", [](const fs::path& r) { return H::JpegNamedPng(r); }, H::JpegReason},
        {"image-bomb-100000-squared", [](const fs::path& r) { return H::PngBomb(r, 100000, 100000); }, H::SizeReason},
        {"image-bomb-8192-squared", [](const fs::path& r) { return H::PngBomb(r, 8192, 8192); }, H::SizeReason},
        {"image-header-4g-squared", [](const fs::path& r) { return H::PngBomb(r, 0xffffffffu, 0xffffffffu); },
         H::SizeReason},
    };

    Engine::TypeRegistry types;
    SceneTest::RegisterTestTypes(types);
    int failures = 0;
    for (const auto& c : cases) {
        const fs::path root = dir / c.Name;
        fs::remove_all(root);
        fs::create_directories(root);
        const std::string file = c.Make(root);
        const auto start = std::chrono::steady_clock::now();
        std::string refusal;
        {
            Engine::LogCapture quiet;
            Engine::World world;
            Engine::SceneLoader loader(world, types, root);
            refusal = LoadAndRead(loader, file);
        }
        const double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::ostringstream out;
        const int exit = Engine::CheckContentFiles({(root / file).string()}, root.string(), false, out, types);

        std::string verdict;
        if (c.Reason.empty()) {
            if (!refusal.empty()) verdict = "did not read: " + refusal.substr(0, 300);
            if (exit != 0) verdict = "the tool exited " + std::to_string(exit);
            // Bounded work: the model that took 154 s reads in a few seconds at the most.
            if (loadSeconds > 30.0) verdict = "took " + std::to_string(loadSeconds) + " s";
        } else if (refusal.find(c.Reason) == std::string::npos) {
            verdict = "no \"" + c.Reason + "\" in: " + refusal.substr(0, 300);
        } else if (exit != 1) {
            verdict = "the tool exited " + std::to_string(exit);
        } else if (out.str().find(c.Reason) == std::string::npos) {
            verdict = "the tool did not print the reason";
        }
        if (!verdict.empty()) ++failures;
        std::printf("case %-40s %s (%.2f s, peak rss %ld MiB)%s%s\n", c.Name.c_str(), verdict.empty() ? "ok" : "FAIL",
                    loadSeconds, PeakRssKb() / 1024, verdict.empty() ? "" : ": ", verdict.c_str());
        std::fflush(stdout);
        fs::remove_all(root);
        fs::remove(dir / (c.Name + "-outside.bin"));
    }
    std::printf("cases %zu failures %d\n", cases.size(), failures);
    return failures ? 1 : 0;
}
