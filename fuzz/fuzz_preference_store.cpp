// Fuzzes the preference store's file reader (see StoreFuzz.h).
#include "StoreFuzz.h"
#include "platform/persist/PreferenceStore.h"

// Passes the shared check the input as prefs.json, a step that sets three values, and a comparison
// of the flushed store with one reloaded from its file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return StoreFuzz::Run<Engine::PreferenceStore>(
        data, size, "prefs.json",
        [](Engine::PreferenceStore& s) {
            s.SetInt("fuzz.int", 7);
            s.SetFloat("fuzz.float", 0.1f);
            s.SetString("fuzz.text", "h\xc3\xa9llo");
        },
        [](const Engine::PreferenceStore& a, const Engine::PreferenceStore& b) {
            // The two fallbacks differ so that a key missing from both stores compares 0 with 1
            // and fails.
            return a.GetInt("fuzz.int", 0) == b.GetInt("fuzz.int", 1) &&
                   a.GetFloat("fuzz.float", 0) == b.GetFloat("fuzz.float", 1) &&
                   a.GetString("fuzz.text", "") == b.GetString("fuzz.text", "x");
        });
}
