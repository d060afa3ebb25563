// Hostile content at full size with the loader's default limits: generates each case into its own
// assets folder below DIR, loads it, and checks it fails with its reason (or loads, for content
// that is only large) without crashing, hanging or running out of memory; then checks that the
// content tool reports it as an error with a bounded number of lines.
//
//   hostile_content DIR      prints "case NAME ok|FAIL ..." per case and "cases N failures F"
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/ContentChecks.h"
#include "platform/scene/HostileContent.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTestTypes.h"

namespace fs = std::filesystem;

namespace {

// Make builds the case's files below the root it is given and returns a path relative to that
// root, whose prefix decides how main loads it. Reason is matched as a substring, once in the
// loader's problems and once in the tool's output.
struct Case {
    std::string Name;
    std::function<std::string(const fs::path& root)> Make;  // returns the file to load
    std::string Reason;                                     // empty: the content must load
};

// The kernel keeps a high-water mark for the whole process, so the figure never drops between
// cases: a small case run after a heavy one still reports the heavy one's peak. Linux counts it in
// KiB.
long PeakRssKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Writes a media asset of the given type whose file path is bad in the way named by how. The two
// path-only cases, climbs-out and absolute, create no target file and change just the text stored
// in the asset.
std::string MakeSpecial(const fs::path& root, const std::string& type, const std::string& how) {
    fs::create_directories(root / "media");
    std::string target = "media/file";
    // The path written in the asset stays inside the root here; it leaves only once the link is
    // followed, so looking at the text of the path cannot catch it.
    if (how == "link-outside") fs::create_symlink("/etc/passwd", root / target);
    if (how == "link-device") fs::create_symlink("/dev/zero", root / target);
    // Opening a FIFO for reading blocks until a writer appears, and none ever does, so a reader
    // that opens before checking the file type would hang.
    if (how == "fifo") ::mkfifo((root / target).c_str(), 0600);
    if (how == "folder") fs::create_directories(root / target);
    if (how == "too-large") {
        Hostile::Write(root / target, "RIFF");
        // resize_file needs an existing file, hence the short write first. One byte over the
        // maximum tests the exact edge of the limit.
        fs::resize_file(root / target, Engine::ContentFolder::MaxMediaBytes + 1);
    }
    if (how == "climbs-out") target = "../../../../../../etc/passwd";
    if (how == "absolute") target = "/dev/zero";
    return Hostile::MediaAsset(root, "Bad", type, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_content DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::vector<Case> cases = {
        {"nesting-100-files-of-199-levels", [](const fs::path& r) { return Hostile::NestedAcrossFiles(r, 100, 199); },
         "objects nest deeper than 200 levels"},
        {"fan-out-26-templates", [](const fs::path& r) { return Hostile::FanOut(r, 26); }, "more than 200000 objects"},
        {"million-bad-entries", [](const fs::path& r) { return Hostile::ManyBadEntries(r, 1000000); },
         "more problems (only the first 50 are listed)"},
        {"huge-array-1000000", [](const fs::path& r) { return Hostile::HugeArray(r, 1000000); }, ""},
        {"number-out-of-range",
         [](const fs::path& r) {
             // Called for the files it writes; the name it returns is dropped, and the case loads
             // the overflow scene, which nothing else here creates.
             Hostile::HugeArray(r, 1);
             return std::string("scenes/Overflow.scene.json");
         },
         "unreadable JSON"},
        {"json-nested-4000000-deep",
         [](const fs::path& r) {
             // The brackets balance, so depth is what is wrong with this JSON. At about 8,000,000
             // bytes it also stays below the 16 MiB scene limit, which would otherwise refuse it
             // first.
             Hostile::Write(r / "scenes/Deep.scene.json", R"({"objects": [{"name": )" + std::string(4000000, '[') +
                                                              std::string(4000000, ']') + "}]}");
             return std::string("scenes/Deep.scene.json");
         },
         "values nest deeper than 1000 levels"},
        {"scene-larger-than-limit",
         [](const fs::path& r) {
             Hostile::Write(r / "scenes/Big.scene.json", R"({"objects": []})");
             // Grows the small valid scene to 100 MiB, with zero bytes after the JSON.
             fs::resize_file(r / "scenes/Big.scene.json", 100u << 20);
             return std::string("scenes/Big.scene.json");
         },
         "is larger than the 16 MiB limit"},
    };
    const std::pair<const char*, const char*> specials[] = {
        {"climbs-out", "leaves the assets folder"},          {"absolute", "is absolute"},
        {"link-outside", "leads outside the assets folder"}, {"link-device", "leads outside the assets folder"},
        {"fifo", "is not a regular file (a FIFO)"},          {"folder", "is not a regular file (a folder)"},
        {"too-large", "is larger than the 64 MiB limit"},
    };
    // Two types times seven specials add 14 cases, with names such as Sprite-path-fifo.
    for (const char* type : {"Sprite", "AudioClip"}) {
        for (const auto& [how, reason] : specials) {
            // Before C++20 a lambda cannot capture a structured binding such as how, so it
            // captures these copies, which live on in the stored function.
            const std::string t = type, h = how;
            cases.push_back({std::string(type) + "-path-" + how,
                             [t, h](const fs::path& r) { return MakeSpecial(r, t, h); }, reason});
        }
    }

    Engine::TypeRegistry types;
    SceneTest::RegisterTestTypes(types);
    int failures = 0;
    for (const auto& c : cases) {
        const fs::path root = dir / c.Name;
        // Leftovers of an interrupted run must go first, since creating a link fails when its name
        // already exists.
        fs::remove_all(root);
        fs::create_directories(root);
        const std::string file = c.Make(root);
        // Taken after Make, so the time covers the load and the tool's run but not the generation.
        const auto start = std::chrono::steady_clock::now();
        // These three outlive the block below, which destroys the loader and world before the tool
        // runs.
        bool loaded = false;
        std::string problems;
        size_t listed = 0;
        {
            Engine::LogCapture quiet;
            Engine::World world;
            Engine::SceneLoader loader(world, types, root);
            // True only when the path starts with scenes/; anything else is loaded as an asset.
            if (file.rfind("scenes/", 0) == 0) {
                loaded = loader.LoadScene(file, world.CreateScene("Hostile"));
            } else {
                loaded = loader.LoadAsset(file) != nullptr;
            }
            for (const auto& p : loader.Problems()) problems += p.ToString() + "\n";
            listed = loader.Problems().size();
        }
        // The tool: exit 1 for hostile content, 0 for content that is only large; output bounded.
        std::ostringstream out, err;
        const int exit = Engine::CheckContentFiles({(root / file).string()}, root.string(), false, out, types);
        const std::string text = out.str();
        const long lines = std::count(text.begin(), text.end(), '\n');
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        std::string verdict;
        if (c.Reason.empty()) {
            if (!loaded) verdict = "did not load: " + problems.substr(0, 300);
            if (exit != 0) verdict = "the tool exited " + std::to_string(exit);
        } else {
            if (loaded)
                verdict = "loaded";
            else if (problems.find(c.Reason) == std::string::npos)
                verdict = "no \"" + c.Reason + "\" in: " + problems.substr(0, 300);
            else if (exit != 1)
                verdict = "the tool exited " + std::to_string(exit);
            else if (text.find(c.Reason) == std::string::npos)
                verdict = "the tool did not print the reason";
        }
        // Applies to both kinds of case and replaces an earlier verdict, so a case with the right
        // reason still fails when it floods the output.
        if (listed > Engine::SceneLoader::MaxListedProblems + 2 || lines > 60) {
            verdict =
                "unbounded output: " + std::to_string(listed) + " problems kept, " + std::to_string(lines) + " lines";
        }
        if (!verdict.empty()) ++failures;
        std::printf("case %-36s %s (%.2f s, peak rss %ld MiB)%s%s\n", c.Name.c_str(), verdict.empty() ? "ok" : "FAIL",
                    seconds, PeakRssKb() / 1024, verdict.empty() ? "" : ": ", verdict.c_str());
        // Keeps the finished cases' lines visible if a later case kills the process while output
        // is buffered.
        std::fflush(stdout);
        fs::remove_all(root);
    }
    std::printf("cases %zu failures %d\n", cases.size(), failures);
    return failures ? 1 : 0;
}
