/*
 * Plays many levels by starting this program again for each run and gathers what the processes
 * leave behind. The parent command parses the options, checks the overrides against the content,
 * spreads the options into a list of jobs and keeps a limited number of children going. Each child
 * comes in through RunSimulateOneCommand, plays one level and writes one JSON line to the record
 * file it was given. The parent reads those files into a list kept in job order, writes the
 * figures from it, prints a summary and starts the report script. Both commands share Options and
 * Parse, so what ChildArguments writes must be something Parse accepts for a child.
 */
#include "simulate/SimulateCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/core/FloatChars.h"
#include "platform/scene/FieldCodec.h"
#include "simulate/ChildProcess.h"
#include "simulate/RunRecordFiles.h"
#include "simulate/SimulationRun.h"

namespace Tools {
namespace fs = std::filesystem;

// The defaults named in this text are typed by hand; the ones in force are the initial values in
// Options, so change both together.
const char* const SimulateHelp =
    "arcade-tool simulate [options]\n"
    "  The player bot plays levels of the game headless at the fixed step, one process per run,\n"
    "  and the figures of every run go to the --out folder: runs.jsonl (one JSON line per run:\n"
    "  finish time, money and carried counts over time, each station's units and waiting time,\n"
    "  the purchases in order), runs.csv, stations.csv, purchases.csv, and report/index.html\n"
    "  with charts (python3 with matplotlib). Each run plays one level from a fresh save.\n"
    "\n"
    "  --levels LIST        levels to play, counted from 1: \"1,3\", \"1-3\" (default: all)\n"
    "  --runs N             seeds per level and variant (default 10)\n"
    "  --first-seed S       the first seed (default 1); runs use S, S+1, ...\n"
    "  --upgrades MODE      the bot buys upgrades: off, on or both (default off)\n"
    "  --speed LIST         the player's move speed, times the game's: \"1,1.25\" (default 1)\n"
    "  --wobble DEG         how far the simulated thumb drifts off the bot's aim, in degrees\n"
    "                       (default 10; 0: the bare bot, the same run for every seed)\n"
    "  --set PATH=VALUE     change a content value for every run (repeatable), e.g.\n"
    "                       templates/levels/GameLevel1.template.json:Sawmill/Taker.ConvertingSpeed=0.5\n"
    "                       upgrades/Speed.asset.json:CostDetails.BaseValueExpo=20\n"
    "                       (FILE:OBJECT/PATH/Component.Field for a template; FILE:Field for an asset;\n"
    "                       or the place as validate names it, root/OBJECT.components[Type].fields.Field)\n"
    "  --compare PATH=VALUE a second setting: every run again with this change too (repeatable);\n"
    "                       the report sets the two side by side\n"
    "  --max-minutes M      game time after which an unfinished run stops (default 30)\n"
    "  -j N                 runs at once (default: the number of processors)\n"
    "  --out DIR            where the figures go (default simulation)\n"
    "  --assets DIR         the assets folder (default: found from the working folder)\n"
    "  --no-report          write the raw figures only\n"
    "  --python PROGRAM     the Python that draws the report (default /usr/bin/python3)\n"
    "  --report-script FILE the report script (default scripts/simulation_report.py of the source)\n"
    "  --runner FILE        the arcade-tool that makes each run (default: this one)\n";

namespace {

// Holds the options of both commands. Lists such as Upgrades and Speeds hold one entry per variant
// to play, and a child gets exactly one entry in each.
struct Options {
    std::string Assets;
    // Left empty by Parse when not given; filled with all levels once the project check has told
    // how many there are.
    std::vector<int> Levels;  // from 1
    int Runs = 10;
    uint64_t FirstSeed = 1;
    std::vector<bool> Upgrades{false};
    std::vector<float> Speeds{1.0f};
    float Wobble = 10.0f;
    // Compare holds only the extra changes; the second setting is Sets followed by Compare.
    std::vector<ContentOverride> Sets, Compare;
    double MaxMinutes = 30.0;
    // 0 means one child per processor.
    int Jobs = 0;
    std::string Out = "simulation";
    bool Report = true;
    // An empty Python, ReportScript or Runner is replaced by a default only when it is needed.
    std::string Python;
    std::string ReportScript;
    std::string Runner;
    // simulate-run only
    std::string Setting = "A";
    int Level = 1;
    uint64_t Seed = 1;
    std::string Record;
};

// The whole text has to be the number: 12 reads, 12x does not. On failure the integer branch may
// already have stored the leading digits in out, so the result must be tested before the value is
// used.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats (the project's, which every target has): the whole text, a finite value.
        double v = 0.0;
        const auto [ptr, ec] = Engine::FloatChars::Read(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars takes no leading blank or plus sign, and a minus only for signed types, so -1
        // is refused as a seed.
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
    }
}

// An empty text gives no parts, and "1,,2" gives an empty part in the middle that the number
// readers then refuse. A trailing comma adds nothing: "1," is just "1".
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

// Accepts numbers and ranges and leaves them in the order given. Whether the game has these levels
// is checked later, when the project has been read; the limit of 1000 keeps a mistyped range from
// growing a huge list before that.
bool ReadLevels(const std::string& text, std::vector<int>& out, std::string& problem) {
    out.clear();
    for (const std::string& part : SplitList(text)) {
        const size_t dash = part.find('-');
        int first = 0, last = 0;
        // A single number is treated as a range of one: the comma expression copies first into
        // last and yields true. For "2-4" the parts around the dash are read separately, and "-3"
        // fails because the part before its dash is empty.
        const bool ok = dash == std::string::npos
                            ? ReadNumber(part, first) && (last = first, true)
                            : ReadNumber(part.substr(0, dash), first) && ReadNumber(part.substr(dash + 1), last);
        if (!ok || first < 1 || last < first || last > 1000) {
            problem = "--levels: \"" + part + "\" is not a level number or range (levels count from 1: 1,2 or 1-3)";
            return false;
        }
        // Levels named twice are kept once, at their first place: "3,1-3" gives 3, 1, 2.
        for (int l = first; l <= last; ++l) {
            if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
        }
    }
    if (out.empty()) problem = "--levels needs at least one level";
    return !out.empty();
}

// Parses the options of both commands. Returns 0 to go on, else the exit code (2; or 0 after help).
int Parse(const std::vector<std::string>& args, Options& o, bool child, std::ostream& out, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << SimulateHelp;
            // A negative code tells the two commands to stop but exit with 0, since 0 itself means
            // go on.
            return -1;
        }
        if (a == "--no-report") {
            o.Report = false;
            continue;
        }
        // From here on an argument is an option followed by its value, so a new option without a
        // value has to be handled above, as --no-report is.
        if (i + 1 >= args.size()) {
            err << (a.starts_with("-") ? a + " needs a value" : "unexpected argument \"" + a + "\"")
                << " (see arcade-tool simulate --help)\n";
            return 2;
        }
        const std::string& v = args[++i];
        std::string problem;
        bool ok = true;
        // The tests on child keep the two commands' options apart: one that belongs to the other
        // command falls through to the unknown option message. --upgrades has a branch for each,
        // as a child takes on or off but not both.
        if (a == "--assets") {
            o.Assets = v;
        } else if (a == "--levels" && !child) {
            ok = ReadLevels(v, o.Levels, problem);
        } else if (a == "--runs" && !child) {
            ok = ReadNumber(v, o.Runs) && o.Runs >= 1 && o.Runs <= 100000;
        } else if (a == "--first-seed" && !child) {
            ok = ReadNumber(v, o.FirstSeed);
        } else if (a == "--upgrades" && !child) {
            if (v == "off")
                o.Upgrades = {false};
            else if (v == "on")
                o.Upgrades = {true};
            else if (v == "both")
                o.Upgrades = {false, true};
            else
                ok = false;
        } else if (a == "--speed") {
            // Clearing drops the default, and also the list of an earlier --speed: the last one
            // given counts.
            o.Speeds.clear();
            for (const std::string& part : SplitList(v)) {
                float s = 0.0f;
                if (!ReadNumber(part, s) || s <= 0.0f || s > 10.0f) ok = false;
                o.Speeds.push_back(s);
            }
            ok = ok && !o.Speeds.empty() && (!child || o.Speeds.size() == 1);
        } else if (a == "--wobble") {
            ok = ReadNumber(v, o.Wobble) && o.Wobble >= 0.0f && o.Wobble <= 90.0f;
        } else if (a == "--set" || (a == "--compare" && !child)) {
            // ParseOverride fills problem itself, so the message below names the fault in the
            // override instead of the general text.
            ContentOverride c;
            if (!ParseOverride(v, c, problem)) {
                ok = false;
            } else {
                (a == "--set" ? o.Sets : o.Compare).push_back(std::move(c));
            }
        } else if (a == "--max-minutes") {
            ok = ReadNumber(v, o.MaxMinutes) && o.MaxMinutes > 0.0 && o.MaxMinutes <= 24.0 * 60.0;
        } else if (a == "-j" && !child) {
            ok = ReadNumber(v, o.Jobs) && o.Jobs >= 1 && o.Jobs <= 256;
        } else if (a == "--out" && !child) {
            o.Out = v;
        } else if (a == "--python" && !child) {
            o.Python = v;
        } else if (a == "--report-script" && !child) {
            o.ReportScript = v;
        } else if (a == "--runner" && !child) {
            o.Runner = v;
        } else if (a == "--level" && child) {
            ok = ReadNumber(v, o.Level) && o.Level >= 1;
        } else if (a == "--seed" && child) {
            ok = ReadNumber(v, o.Seed);
        } else if (a == "--upgrades" && child) {
            ok = v == "on" || v == "off";
            o.Upgrades = {v == "on"};
        } else if (a == "--record" && child) {
            o.Record = v;
        } else if (a == "--setting" && child) {
            o.Setting = v;
        } else {
            err << "unknown option \"" << a << "\" (see arcade-tool simulate --help)\n";
            return 2;
        }
        if (!ok) {
            err << (problem.empty() ? a + ": \"" + v + "\" is not a value it takes" : problem)
                << " (see arcade-tool simulate --help)\n";
            return 2;
        }
    }
    return 0;
}

// Tries the given folder, then an assets folder in the working folder or one above it, then the
// built-in path if there is one. A given folder is returned without looking for project.json;
// RunSimulateCommand makes that check. An empty path means nothing was found.
fs::path FindAssets(const std::string& given) {
    std::error_code ec;
    if (!given.empty()) return fs::absolute(given, ec);
    for (fs::path dir = fs::current_path(ec); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets" / "project.json", ec)) return dir / "assets";
        // The parent of the root is the root itself, so without this the walk would not end.
        if (dir == dir.root_path()) break;
    }
#ifdef ARCADE_BUILT_ASSETS
    if (fs::exists(fs::path(ARCADE_BUILT_ASSETS) / "project.json", ec)) return ARCADE_BUILT_ASSETS;
#endif
    return {};
}

// Stream formatting drops needless zeros, so 1.0 becomes "1" and 1.25 stays "1.25". The wobble and
// the time limit are passed to the child through it too.
std::string SpeedText(float speed) {
    std::ostringstream text;
    text << speed;
    return text.str();
}

// One run to make, and the arguments of the process that makes it.
struct Job {
    // Settings.Level counts from 0. Settings.Overrides is not filled here, because the child gets
    // the changes as texts and parses them again.
    RunSettings Settings;
    RunLabel Label;
    std::vector<std::string> Sets;  // --set texts, in order
    fs::path Record;
};

// Builds the command line of one child. An option that affects the play of a run must be added
// here as well as in Parse, or the children would play with its default. The level goes out
// counted from 1, as the child subtracts the 1 again.
std::vector<std::string> ChildArguments(const std::string& self, const Job& job, const Options& o) {
    std::vector<std::string> argv{self,
                                  "simulate-run",
                                  "--assets",
                                  job.Settings.Assets.string(),
                                  "--level",
                                  std::to_string(job.Settings.Level + 1),
                                  "--seed",
                                  std::to_string(job.Settings.Seed),
                                  "--upgrades",
                                  job.Settings.BuyUpgrades ? "on" : "off",
                                  "--speed",
                                  SpeedText(job.Settings.Speed),
                                  "--wobble",
                                  SpeedText(job.Settings.WobbleDegrees),
                                  "--max-minutes",
                                  SpeedText(static_cast<float>(o.MaxMinutes)),
                                  "--setting",
                                  job.Label.Setting,
                                  "--record",
                                  job.Record.string()};
    // A child does not know --compare: the changes of the second setting reach it as further --set
    // options.
    for (const std::string& s : job.Sets) {
        argv.push_back("--set");
        argv.push_back(s);
    }
    return argv;
}

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 30, 40 gives 25;
// no values give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f s", s);
    return text;
}

// One line per setting and level: runs finished, median and spread of the finish time, and the
// station waited at longest over all its runs.
void PrintSummary(const std::vector<std::string>& lines, std::ostream& out) {
    // Finished and Failed come from separate fields of the line, so a run can be in neither, such
    // as one that was stopped by the time limit without an error. Times holds finished runs only,
    // which keeps the median free of runs that were cut off.
    struct Group {
        int Runs = 0, Finished = 0, Failed = 0;
        std::vector<double> Times;
        std::map<std::string, double> Wait;
    };
    // The map sorts the output by setting, then level. Upgrades and speed are not part of the key,
    // so runs that differ only in those share one line.
    std::map<std::pair<std::string, int>, Group> groups;
    for (const std::string& line : lines) {
        const auto j = Engine::Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        Group& g = groups[{j.value("setting", ""), j.value("level", 0)}];
        ++g.Runs;
        if (!j.value("ok", false)) ++g.Failed;
        if (j.value("finished", false)) {
            ++g.Finished;
            g.Times.push_back(j.value("seconds", 0.0));
        }
        if (j.contains("stations")) {
            for (const auto& s : j["stations"]) g.Wait[s.value("name", "")] += s.value("wait_seconds", 0.0);
        }
    }
    for (const auto& [key, g] : groups) {
        std::string worst;
        double most = 0.0;
        // Starting from 0 with a strict comparison leaves worst empty when nobody waited; on a tie
        // the first name in the map's order stays.
        for (const auto& [name, wait] : g.Wait) {
            if (wait > most) most = wait, worst = name;
        }
        out << "setting " << key.first << ", level " << key.second << ": " << g.Finished << " of " << g.Runs
            << " runs finished";
        if (!g.Times.empty()) {
            const auto [lo, hi] = std::minmax_element(g.Times.begin(), g.Times.end());
            out << ", median " << Seconds(Median(g.Times)) << " (" << Seconds(*lo) << " to " << Seconds(*hi) << ")";
        }
        // The wait is a sum over the group's runs, so it is divided by their number: 120 s over 10
        // runs prints as 12 s a run.
        if (!worst.empty()) out << ", longest wait at " << worst << " (" << Seconds(most / g.Runs) << " a run)";
        if (g.Failed) out << ", " << g.Failed << " failed";
        out << "\n";
    }
}

// A file that cannot be opened gives an empty text, which the pool takes as a child that left no
// record.
std::string ReadLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

// The child's side: plays one level and writes its line to the --record file. The line is written
// for a failed run too, so the parent learns the problem from the record and the failure from exit
// code 1.
int RunSimulateOneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                          const Engine::TypeRegistry& types) {
    Options o;
    if (const int code = Parse(args, o, /*child=*/true, out, err); code != 0) return code < 0 ? 0 : code;
    if (o.Record.empty()) {
        err << "simulate-run needs --record FILE\n";
        return 2;
    }
    RunSettings settings;
    settings.Assets = FindAssets(o.Assets);
    settings.Level = o.Level - 1;
    settings.Seed = o.Seed;
    // Parse has made sure that a child has one entry in both lists, so front() has something to
    // return.
    settings.BuyUpgrades = o.Upgrades.front();
    settings.Speed = o.Speeds.front();
    settings.WobbleDegrees = o.Wobble;
    settings.MaxSeconds = o.MaxMinutes * 60.0;
    settings.Overrides = o.Sets;
    RunLabel label;
    label.Setting = o.Setting;
    for (const auto& s : o.Sets) label.Sets.push_back(s.Text);
    const RunResult result = RunLevel(settings, types);
    std::ofstream file(o.Record, std::ios::trunc);
    file << RunLine(settings, label, result) << "\n";
    // Closing first pushes the buffered text out, so the test below also catches a write that
    // fails only then, as on a full disk.
    file.close();
    if (!file) {
        err << "could not write " << o.Record << "\n";
        return 1;
    }
    if (!result.Ok) err << "level " << o.Level << ", seed " << o.Seed << ": " << result.Problem << "\n";
    return result.Ok ? 0 : 1;
}

// Exits with 2 when the options or the content do not fit, before any run has started. It exits
// with 1 when a run, the writing of the figures or the report fails, and with 0 otherwise.
int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const Engine::TypeRegistry& types) {
    Options o;
    if (const int code = Parse(args, o, /*child=*/false, out, err); code != 0) return code < 0 ? 0 : code;
    const fs::path assets = FindAssets(o.Assets);
    std::error_code ec;
    if (assets.empty() || !fs::exists(assets / "project.json", ec)) {
        err << "no assets folder with a project.json"
            << (o.Assets.empty() ? " found (give --assets DIR)" : " at " + o.Assets) << "\n";
        return 2;
    }
    // Both settings are checked against the content before any run starts.
    std::vector<ContentOverride> second = o.Sets;
    // The second setting is the first one plus the --compare changes, so the two differ in those
    // changes alone.
    second.insert(second.end(), o.Compare.begin(), o.Compare.end());
    int levelCount = 0;
    for (const auto* overrides : {&o.Sets, &second}) {
        // Without --compare the second list equals the first, and checking it again would only
        // repeat the messages.
        if (overrides == &second && o.Compare.empty()) break;
        const ProjectCheck check = CheckProject(assets, *overrides, types);
        for (const auto& w : check.Warnings) err << w << "\n";
        if (!check.Problems.empty()) {
            for (const auto& p : check.Problems) err << p << "\n";
            return 2;
        }
        levelCount = check.LevelCount;
    }
    // This has to wait for the project check, which supplies the number of levels.
    if (o.Levels.empty()) {
        for (int l = 1; l <= levelCount; ++l) o.Levels.push_back(l);
    }
    for (int l : o.Levels) {
        if (l > levelCount) {
            err << "--levels: there is no level " << l << " (the game has " << levelCount << ")\n";
            return 2;
        }
    }
    const std::string self = o.Runner.empty() ? OwnExecutable() : o.Runner;
    if (self.empty()) {
        err << "cannot find this program's own file to start the runs (give --runner FILE)\n";
        return 1;
    }
    const fs::path outDir = fs::absolute(o.Out, ec);
    const fs::path runDir = outDir / "runs";
    fs::create_directories(runDir, ec);
    if (ec) {
        err << "cannot make the folder " << runDir.string() << ": " << ec.message() << "\n";
        return 1;
    }

    std::vector<Job> jobs;
    // Overrides points at o.Sets or second, so both lists have to stay in place and unchanged
    // until the jobs are built.
    struct SettingPlan {
        std::string Label;
        const std::vector<ContentOverride>* Overrides;
    };
    std::vector<SettingPlan> settings{{"A", &o.Sets}};
    if (!o.Compare.empty()) settings.push_back({"B", &second});
    // The nesting sets the order of the lines in the files: setting, level, upgrades, speed, then
    // seed. The counts multiply: two settings, three levels, both upgrade modes, one speed and 10
    // seeds make 120 runs.
    for (const SettingPlan& setting : settings) {
        for (int level : o.Levels) {
            for (bool upgrades : o.Upgrades) {
                for (float speed : o.Speeds) {
                    for (int r = 0; r < o.Runs; ++r) {
                        Job job;
                        job.Settings.Assets = assets;
                        job.Settings.Level = level - 1;
                        // Every variant goes through the same seeds, so run r of setting A has a
                        // partner with the same seed in setting B.
                        job.Settings.Seed = o.FirstSeed + static_cast<uint64_t>(r);
                        job.Settings.BuyUpgrades = upgrades;
                        job.Settings.Speed = speed;
                        job.Settings.WobbleDegrees = o.Wobble;
                        job.Settings.MaxSeconds = o.MaxMinutes * 60.0;
                        job.Label.Setting = setting.Label;
                        for (const auto& s : *setting.Overrides) job.Sets.push_back(s.Text);
                        job.Label.Sets = job.Sets;
                        job.Record = runDir / ("run-" + std::to_string(jobs.size() + 1) + ".json");
                        // A record left from an earlier call would otherwise be read as this run's
                        // own if the child ended without writing one.
                        fs::remove(job.Record, ec);
                        jobs.push_back(std::move(job));
                    }
                }
            }
        }
    }
    // hardware_concurrency may return 0 when the number is not known; max makes that one child at
    // a time.
    const int width = o.Jobs > 0 ? o.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    out << jobs.size() << " runs, " << width << " at a time\n";

    // The pool: at most `width` children; each writes its record file, and a child that ends
    // without one gets a line that says how it ended.
    std::vector<std::string> lines(jobs.size());
    std::map<int, size_t> running;  // pid -> job
    // The loop only adds to this list and measures the free places by its size, so it relies on
    // WaitForAny to take the ended child out.
    std::vector<int> pids;
    size_t next = 0, done = 0;
    int failed = 0;
    // A job counts as done when its child has ended or could not be started; either way its line
    // has been set by then.
    while (done < jobs.size()) {
        while (next < jobs.size() && static_cast<int>(pids.size()) < width) {
            std::string problem;
            const int pid = StartChild(ChildArguments(self, jobs[next], o), false, true, problem);
            // There is no child to wait for, so the job is closed at once with a line giving the
            // reason, and the inner loop goes on to the next one.
            if (pid < 0) {
                lines[next] = FailedRunLine(jobs[next].Settings, jobs[next].Label, problem);
                ++failed, ++done, ++next;
                continue;
            }
            running[pid] = next++;
            pids.push_back(pid);
        }
        // Happens when every remaining start failed: there is nothing to wait for, and the outer
        // condition then ends the loop.
        if (pids.empty()) continue;
        const ChildExit exit = WaitForAny(pids);
        const auto it = running.find(exit.Pid);
        if (it == running.end()) continue;
        const Job& job = jobs[it->second];
        std::string line = ReadLine(job.Record);
        // A record that was cut off counts as missing. WriteRunTables stops at the first line that
        // does not parse, so one broken record would cost the rows of all later runs.
        const auto parsed = Engine::Json::parse(line, nullptr, false);
        if (line.empty() || parsed.is_discarded()) {
            line = FailedRunLine(job.Settings, job.Label,
                                 "the run's process ended (" + exit.Describe() + ") without its record");
        }
        // A child that reports a failed run exits with 1 but has written its record, so its own
        // line is kept and the run is still counted here.
        if (!exit.Ok()) ++failed;
        // Children end in no fixed order; storing by job index keeps the files in job order all
        // the same.
        lines[it->second] = std::move(line);
        running.erase(it);
        ++done;
    }

    const fs::path jsonl = outDir / "runs.jsonl";
    {
        // The streams belong to this block and close at its end, so the report script started
        // further down finds complete files.
        std::ofstream file(jsonl, std::ios::trunc);
        for (const std::string& line : lines) file << line << "\n";
        std::ofstream runs(outDir / "runs.csv", std::ios::trunc), stations(outDir / "stations.csv", std::ios::trunc),
            purchases(outDir / "purchases.csv", std::ios::trunc);
        std::string problem;
        // Not fatal: the message is shown and the JSON lines, which are the full figures, are
        // still kept.
        if (!WriteRunTables(lines, runs, stations, purchases, problem)) err << problem << "\n";
        if (!file || !runs || !stations || !purchases) {
            err << "could not write the figures into " << outDir.string() << "\n";
            return 1;
        }
    }
    // The single records are deleted only now that their lines are in runs.jsonl; when writing the
    // figures fails, the return above leaves them in place.
    fs::remove_all(runDir, ec);
    PrintSummary(lines, out);
    out << "figures: " << jsonl.string() << " (and runs.csv, stations.csv, purchases.csv)\n";
    // Failed runs do not hold back the report; they show up in the exit code at the end.
    if (failed) err << failed << " of " << jobs.size() << " runs failed (see \"problem\" in runs.csv)\n";
    if (!o.Report) return failed ? 1 : 0;

    std::string python = o.Python;
    if (python.empty()) python = fs::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
    std::string script = o.ReportScript;
#ifdef ARCADE_REPORT_SCRIPT
    if (script.empty()) script = ARCADE_REPORT_SCRIPT;
#endif
    // The figures are already written by now, so a missing script costs only the report.
    if (script.empty() || !fs::exists(script, ec)) {
        err << "no report script" << (script.empty() ? "" : " at " + script) << " (give --report-script FILE)\n";
        return 1;
    }
    std::string problem;
    // The script gets the output folder as its only argument. The flag after the list is true for
    // a bare program name such as python3 and false for one with a slash in it.
    const ChildExit report =
        RunChild({python, script, outDir.string()}, python.find('/') == std::string::npos, false, problem);
    if (!report.Ok()) {
        // An empty problem means that RunChild had no message of its own, so the text says how the
        // program ended.
        err << "the report was not made: " << (problem.empty() ? python + " " + report.Describe() : problem)
            << " (python3-matplotlib installs its library)\n";
        return 1;
    }
    out << "report: " << (outDir / "report" / "index.html").string() << "\n";
    return failed ? 1 : 0;
}

}  // namespace Tools
