/*
 * Sets up the headless world that tests step frame by frame, and manages temporary folders and the
 * store files copied between them.
 */
#include "support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <chrono>

#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"

namespace Testing {

TestWorld::TestWorld() {
    _world.GetInput().SetSource(&_input);
    _scene = &_world.CreateScene("Test");
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) _world.Step(dt);
}

TempFolder::TempFolder() {
    // Separates folders made by one process within the same clock tick.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    _path = std::filesystem::temp_directory_path() / ("arcade-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void CopyStoreFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* name : {Engine::SaveStore::DefaultFileName, Engine::PreferenceStore::DefaultFileName}) {
        // Removed first because copy_file fails on an existing target, and so that no stale file
        // outlives one missing in the source.
        std::filesystem::remove(to / name);
        if (std::filesystem::exists(from / name)) std::filesystem::copy_file(from / name, to / name);
    }
}

}  // namespace Testing
