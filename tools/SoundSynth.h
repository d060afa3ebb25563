#pragma once
// The game's sound set, made from a few lines of synthesis each: oscillators, a seeded noise,
// envelopes and simple filters. Everything is deterministic: the same code writes the same
// samples on every machine, so the committed WAV files can be made again and compared.
#include <string>
#include <vector>

namespace Tools::Synth {

inline constexpr int SampleRate = 22050;  // mono, written as 16-bit PCM

struct Sound {
    std::string File;            // file name in the sounds folder
    std::string What;            // one line: what it is for and how it is made
    std::vector<float> Samples;  // mono, -1..1
};

// Every sound of the set, the music loop last.
std::vector<Sound> MakeSoundSet();

}  // namespace Tools::Synth
