/*
 * Limits a KeyValueFile to int, float and string values; a "double" or "bool" section gets the
 * whole file refused.
 */
#include "platform/persist/PreferenceStore.h"

#include <utility>

#include "platform/persist/DataFolder.h"

namespace Engine {
namespace {

std::filesystem::path DefaultFile() {
    const std::filesystem::path folder = DataFolder::Ensure();
    // Joined to an empty folder, the name would point into the working directory.
    return folder.empty() ? folder : folder / PreferenceStore::DefaultFileName;
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(DefaultFile()) {}

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : _file("PreferenceStore", std::move(file), {StoredKind::Int, StoredKind::Float, StoredKind::String}) {}

}  // namespace Engine
