#pragma once
// Shared body of the store fuzzers: any bytes in place of a store file must give a store that is
// either loaded (and writes back to a file that loads to the same values) or started empty with
// the damaged file kept aside. Never a crash, never a write over a file it could not keep aside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace StoreFuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("arcade-store-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// `Store` is SaveStore or PreferenceStore; `fill` stores one value of each kind it allows.
template <class Store, class Fill, class Same>
int Run(const uint8_t* data, size_t size, const char* name, Fill fill, Same same) {
    namespace fs = std::filesystem;
    const fs::path file = Folder() / name;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::LogCapture quiet;
    {
        Store store(file);
        const bool keptAside = !fs::exists(file);
        // A damaged file was moved away whole; a loaded one stays.
        Check(keptAside == (quiet.Count(Engine::LogLevel::Error) == 1));
        fill(store);
        Check(store.Flush());
        Store again(file);
        Check(quiet.Count(Engine::LogLevel::Error) == (keptAside ? 1 : 0));
        Check(same(store, again));
    }
    return 0;
}

}  // namespace StoreFuzz
