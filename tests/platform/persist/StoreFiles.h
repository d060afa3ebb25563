#pragma once
// File helpers shared by the store and JSON file tests: whole files as bytes, and numbered keys.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace PersistTesting {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// "d0", "d1"... (built by append: g++ 12 -O3 gives a false -Wrestrict on "d" + std::to_string(i))
inline std::string Key(char prefix, std::size_t index) {
    std::string key(1, prefix);
    key.append(std::to_string(index));
    return key;
}

}  // namespace PersistTesting
