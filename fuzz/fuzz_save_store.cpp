// Fuzzes the save store's file reader (see StoreFuzz.h).
#include "StoreFuzz.h"
#include "platform/persist/SaveStore.h"

// Runs the shared check on save.json: the values set here must read the same from a second store
// opened after the flush.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return StoreFuzz::Run<Engine::SaveStore>(
        data, size, "save.json",
        [](Engine::SaveStore& s) {
            s.SaveInt("fuzz.int", 7);
            // 0.1 has no exact binary form, so the == below needs a file that restores the very
            // same double.
            s.SaveDouble("fuzz.double", 0.1);
            s.SaveBool("fuzz.bool", true);
        },
        [](const Engine::SaveStore& a, const Engine::SaveStore& b) {
            return a.LoadInt("fuzz.int", 0) == b.LoadInt("fuzz.int", 1) &&
                   a.LoadDouble("fuzz.double", 0) == b.LoadDouble("fuzz.double", 1) &&
                   a.LoadBool("fuzz.bool", false) == b.LoadBool("fuzz.bool", false);
        });
}
