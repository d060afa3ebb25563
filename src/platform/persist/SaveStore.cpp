/*
 * Chooses where the save data lives and opens the key-value file on it, limited to int, double and
 * bool values.
 */
#include "platform/persist/SaveStore.h"

#include <utility>

#include "platform/persist/DataFolder.h"

namespace Engine {
namespace {

std::filesystem::path DefaultFile() {
    const std::filesystem::path folder = DataFolder::Ensure();
    // An empty folder stays empty: joining the name would give a bare relative "save.json".
    return folder.empty() ? folder : folder / SaveStore::DefaultFileName;
}

}  // namespace

SaveStore::SaveStore() : SaveStore(DefaultFile()) {}

SaveStore::SaveStore(std::filesystem::path file)
    : _file("SaveStore", std::move(file), {StoredKind::Int, StoredKind::Double, StoredKind::Bool}) {}

}  // namespace Engine
