/*
 * Picks the command named by the first argument and returns the exit status: 0 for help, 2 for a
 * usage error, else what the called function returns. The model, sound and simulate commands get
 * the rest of the arguments unread, as they parse their own options. The other commands share one
 * loop that collects the assets folder and the plain arguments, and only then is the command
 * looked at. Usage errors go to err, requested help to out. Nothing is kept between calls, so
 * tests can call it repeatedly in one process.
 */
#include "ContentToolCommandLine.h"

#include "ModelCommand.h"
#include "SoundCommand.h"
#include "platform/scene/ContentChecks.h"
#include "simulate/SimulateCommand.h"

namespace Tools {
namespace {

// One string joined from adjacent literals, so each line needs its own \n. It goes to out when
// help is asked for, and to err when the command is absent or unknown. The command simulate-run is
// not listed, because simulate starts it itself.
const char* const HelpText =
    "arcade-tool: checks and edits Brindle Arcade content files (scenes, templates, assets).\n"
    "\n"
    "Usage:\n"
    "  arcade-tool validate [--assets DIR] FILE...\n"
    "      Check each file; print each problem as \"file:line:column: path: reason\" and\n"
    "      each warning (a value outside its designer's range) as \"...: warning: reason\",\n"
    "      then one line per file and the total. Files are named relative to the assets\n"
    "      folder; the path names objects from the top of the file, components by type\n"
    "      (\"root/Market/Sign.components[Text].fields.Color\"). A mistyped field, type,\n"
    "      key or enum value gets \"did you mean\" when a known name is close. Never\n"
    "      writes. Exit status 1 when any problem was found, 0 with warnings only. A\n"
    "      project.json is checked as the scene build list (each scene file it names\n"
    "      must exist).\n"
    "  arcade-tool fix [--assets DIR] FILE...\n"
    "      As validate, and write back the files that registered authoring checks fixed\n"
    "      (for example a component a check added).\n"
    "  arcade-tool run [--assets DIR] FILE OBJECT-PATH COMPONENT METHOD\n"
    "      Load the scene FILE, call METHOD (a registered argument-free method) on the first\n"
    "      COMPONENT of the object at OBJECT-PATH (names from the scene root, \"Level/Door\"),\n"
    "      and write back every changed file.\n"
    "  arcade-tool types [FILTER]\n"
    "      List the registered component, asset, struct and enum types with their\n"
    "      fields (value type, default, designer's range), methods and enum values.\n"
    "      FILTER keeps the types whose name holds it (letter case ignored: \"giver\"),\n"
    "      or, with * or ?, whose whole name matches it (\"Giver*\"). Exit status 1\n"
    "      when no type matches.\n"
    "  arcade-tool models [--out DIR]\n"
    "      Generate the game's low-poly models and write them as glTF 2.0 into DIR\n"
    "      (default assets/models).\n"
    "  arcade-tool sounds [--out DIR] [--list]\n"
    "      Generate the game's sound set and write it as 16-bit mono WAV files into DIR\n"
    "      (default assets/sounds); --list says what each sound is and how it is made.\n"
    "  arcade-tool simulate [options]\n"
    "      The player bot plays levels headless over many seeds and variants, in parallel\n"
    "      processes, and writes the figures and a report (see arcade-tool simulate --help).\n"
    "  arcade-tool --help\n"
    "\n"
    "Options:\n"
    "  --assets DIR   the assets folder that file references are relative to (default: the\n"
    "                 nearest folder above FILE holding project.json, else FILE's folder)\n"
    "  --dry-run      accepted for older scripts; validate never writes\n";

}  // namespace

int RunContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const Engine::TypeRegistry& types) {
    if (args.empty()) {
        err << HelpText;
        return 2;
    }
    // This command and the three after it must return before the shared loop, which would refuse
    // their options: "models --out DIR" would end as an unknown option "--out". The braces copy
    // the arguments after the command name, which may be none.
    if (args[0] == "models") return RunModelCommand({args.begin() + 1, args.end()}, out, err);
    if (args[0] == "sounds") return RunSoundCommand({args.begin() + 1, args.end()}, out, err);
    if (args[0] == "simulate") return RunSimulateCommand({args.begin() + 1, args.end()}, out, err, types);
    // One run of simulate, started by simulate itself.
    if (args[0] == "simulate-run") return RunSimulateOneCommand({args.begin() + 1, args.end()}, out, err, types);
    // Stays empty when --assets is not given and is passed on like that. If the option is
    // repeated, the last one counts.
    std::string assets;
    std::vector<std::string> pos;
    // Starts after the command name. Options and files may be mixed in any order; the files keep
    // their order in pos.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--assets") {
            // Checked before the index moves on, so the read below stays inside the list.
            if (i + 1 >= args.size()) {
                err << "--assets needs a folder (see --help)\n";
                return 2;
            }
            assets = args[++i];
        } else if (arg == "--dry-run") {
            // validate never writes; kept so that older scripts keep working
        } else if (arg == "--help" || arg == "-h") {
            // Wins over everything not yet read, and over the command itself, which has not been
            // checked: "nonsense --help" prints the help and returns 0. An unknown option standing
            // earlier is still refused first.
            out << HelpText;
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A single "-" is not refused here, since the size test lets it through as a plain
            // argument.
            err << "unknown option \"" << arg << "\" (see --help)\n";
            return 2;
        } else {
            pos.push_back(arg);
        }
    }
    const std::string& command = args[0];
    // The loop began after the first argument, so help given in place of a command is handled
    // here.
    if (command == "--help" || command == "-h" || command == "help") {
        out << HelpText;
        return 0;
    }
    if (command == "validate" || command == "fix") {
        if (pos.empty()) {
            err << command << " needs at least one FILE (see --help)\n";
            return 2;
        }
        // Both commands make the same checks; the flag, true only for fix, is what allows files to
        // be written back.
        return Engine::CheckContentFiles(pos, assets, command == "fix", out, types);
    }
    if (command == "run") {
        // Exactly four, since the braces below pass them on by position in the order the message
        // names.
        if (pos.size() != 4) {
            err << "run needs FILE OBJECT-PATH COMPONENT METHOD (see --help)\n";
            return 2;
        }
        return Engine::RunContentMethod({pos[0], pos[1], pos[2], pos[3]}, assets, out, err, types);
    }
    if (command == "types") {
        if (pos.size() > 1) {
            err << "types takes at most one FILTER (see --help)\n";
            return 2;
        }
        // A missing FILTER is passed on as an empty string.
        return Engine::ListContentTypes(out, types, pos.empty() ? std::string() : pos[0]);
    }
    // Only a first argument that matched no command gets here. A mistyped option gets one short
    // line, any other word the full help as well, and both return 2.
    if (command.size() > 1 && command[0] == '-') {
        err << "unknown option \"" << command << "\" (see --help)\n";
    } else {
        err << "unknown command \"" << command << "\"\n" << HelpText;
    }
    return 2;
}

}  // namespace Tools
