/*
 * Writes a generated set of sounds as mono WAV files, or with --list only describes them. The
 * arguments are checked first, then the whole set is made in memory, and only then is the folder
 * touched. Exit code 2 means a bad command line, 1 a failed write.
 */
#include "SoundCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "SoundSynth.h"
#include "platform/audio/WavWriter.h"

namespace Tools {

int RunSoundCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path folder = "assets/sounds";
    bool list = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (args[i] == "--list") {
            list = true;
        } else {
            err << "usage: arcade-tool sounds [--out DIR] [--list]   (writes the generated WAV sounds; default "
                   "assets/sounds)\n";
            return 2;
        }
    }
    const std::vector<Synth::Sound> sounds = Synth::MakeSoundSet();
    if (list) {
        for (const Synth::Sound& s : sounds) {
            char seconds[16];
            // The length is the sample count over the sample rate, which holds because there is
            // one channel.
            std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(s.Samples.size()) / Synth::SampleRate);
            out << s.File << " (" << seconds << " s): " << s.What << "\n";
        }
        // Listing ends before any folder is created, even when --out was given too.
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "cannot create " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const Synth::Sound& s : sounds) {
        // Written beside, then renamed over: a failed run never leaves half a file behind.
        const std::filesystem::path file = folder / s.File;
        // The temporary file is in the target folder, so the rename does not have to cross file
        // systems.
        const std::filesystem::path temp = folder / (s.File + ".tmp");
        std::string error;
        if (!Engine::WavWriter::Write(temp.string(), s.Samples, Synth::SampleRate, 1, error)) {
            err << s.File << ": " << error << "\n";
            // The write error is already printed, so a failed removal is ignored.
            std::filesystem::remove(temp, ec);
            return 1;
        }
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            err << "cannot write " << file.string() << ": " << ec.message() << "\n";
            return 1;
        }
    }
    out << "Wrote " << sounds.size() << " sounds into " << folder.string() << "\n";
    return 0;
}

}  // namespace Tools
