/*
 * Turns the result of a simulated run into one line of JSON, and a list of such lines into three
 * CSV tables. The tables are made from the parsed lines, not from the run's structs, so lines
 * collected from several processes can go through together. WriteRunTables finds its values by the
 * key names that RunLine and FailedRunLine write: a key renamed on one side only drops out of the
 * tables without an error.
 */
#include "simulate/RunRecordFiles.h"

#include <cstdio>

#include "platform/scene/FieldCodec.h"

namespace Tools {
namespace {

using Engine::Json;

// Each point becomes a two-element array of time and value, so a series reads like [[0.5, 20],
// [1.5, 35]]; an empty series gives [].
Json Series(const std::vector<TimedValue>& series) {
    Json out = Json::array();
    for (const TimedValue& p : series) out.push_back(Json::array({p.Time, p.Value}));
    return out;
}

// Both kinds of line start from these keys, so a failed run can still be told apart by setting,
// level and seed. RunSettings counts levels from 0 and the file from 1, hence the added 1.
Json Settings(const RunSettings& settings, const RunLabel& label) {
    Json j;
    j["setting"] = label.Setting;
    j["level"] = settings.Level + 1;
    j["seed"] = settings.Seed;
    j["upgrades"] = settings.BuyUpgrades;
    j["speed"] = settings.Speed;
    j["wobble"] = settings.WobbleDegrees;
    j["sets"] = label.Sets;
    return j;
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string Cell(const std::string& text) {
    // Plain text goes out unchanged. Otherwise inner quotes are doubled and the whole is wrapped:
    // Saw "A", left becomes "Saw ""A"", left".
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Three decimals, so 12.3456 gives 12.346. snprintf stops at the buffer's size, so a huge value is
// cut short instead of running past it.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// The text of one table cell. A key that is absent or null gives an empty cell, which is how the
// lines of failed runs pass through with most columns blank. Booleans become 1 or 0, floats get
// three decimals, and whole numbers are written as they are.
std::string Text(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "1" : "0";
    if (it->is_number_float()) return Number(it->get<double>());
    return it->dump();
}

// Puts a list into one cell with "; " between the items; anything but an array gives an empty
// text.
std::string Joined(const Json& list) {
    std::string out;
    if (!list.is_array()) return out;
    for (const auto& item : list)
        out += (out.empty() ? "" : "; ") + (item.is_string() ? item.get<std::string>() : item.dump());
    return out;
}

}  // namespace

// A station with no waiting time is never picked, and the strict comparison keeps the first of two
// that waited equally long.
std::string BottleneckOf(const LevelRecord& record) {
    const StationRecord* worst = nullptr;
    for (const StationRecord& s : record.Stations) {
        if (s.WaitSeconds > 0.0 && (!worst || s.WaitSeconds > worst->WaitSeconds)) worst = &s;
    }
    return worst ? worst->Name : "";
}

// The record is written whatever result.Ok says, so a run that went wrong keeps the figures it had
// along with its problem.
std::string RunLine(const RunSettings& settings, const RunLabel& label, const RunResult& result) {
    Json j = Settings(settings, label);
    const LevelRecord& r = result.Record;
    j["ok"] = result.Ok;
    j["problem"] = result.Problem;
    j["finished"] = r.Finished;
    j["seconds"] = r.Seconds;
    j["frames"] = result.Frames;
    j["bottleneck"] = BottleneckOf(r);
    j["kinds"] = r.KindNames;
    j["start_money"] = r.StartMoney;
    j["end_money"] = r.EndMoney;
    j["start_carried"] = r.StartCarried;
    j["end_carried"] = r.EndCarried;
    j["end_in_flight"] = r.EndInFlight;
    j["money"] = Series(r.Money);
    Json carried = Json::array();
    for (const auto& series : r.Carried) carried.push_back(Series(series));
    j["carried"] = std::move(carried);
    Json stations = Json::array();
    for (const StationRecord& s : r.Stations) {
        stations.push_back({{"name", s.Name},
                            {"role", s.Role},
                            {"kind", s.Kind},
                            {"made", s.Made},
                            {"handed_out", s.HandedOut},
                            {"taken", s.Taken},
                            {"used", s.Used},
                            {"left", s.Left},
                            {"visits", s.Visits},
                            {"visit_seconds", s.VisitSeconds},
                            {"wait_seconds", s.WaitSeconds}});
    }
    j["stations"] = std::move(stations);
    Json carriers = Json::array();
    for (const CarrierRecord& c : r.Carriers) carriers.push_back({{"name", c.Name}, {"picked_up", c.PickedUp}});
    j["carriers"] = std::move(carriers);
    Json purchases = Json::array();
    for (const PurchaseRecord& p : r.Purchases) {
        purchases.push_back({{"time", p.Time},
                             {"what", p.What},
                             {"type", p.Type},
                             {"price", p.Price},
                             {"kind", p.Kind},
                             {"level", p.UpgradeLevel}});
    }
    j["purchases"] = std::move(purchases);
    j["warnings"] = result.Warnings;
    j["errors"] = result.Errors;
    // Indent -1 keeps everything on one line, and line breaks inside strings are escaped, so one
    // run stays one line of the file. The replace handler swaps invalid UTF-8 for a substitute
    // character where the default would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Leaves out the record's keys altogether instead of writing zeros, so the tables show empty cells
// and not figures that were never measured.
std::string FailedRunLine(const RunSettings& settings, const RunLabel& label, const std::string& problem) {
    Json j = Settings(settings, label);
    j["ok"] = false;
    j["problem"] = problem;
    j["finished"] = false;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool WriteRunTables(const std::vector<std::string>& lines, std::ostream& runs, std::ostream& stations,
                    std::ostream& purchases, std::string& problem) {
    runs << "setting,level,seed,upgrades,speed,wobble,ok,finished,seconds,frames,end_money,purchases,bottleneck,"
            "bottleneck_wait_seconds,sets,problem\n";
    stations << "setting,level,seed,upgrades,speed,station,role,kind,made,handed_out,taken,used,left,visits,"
                "visit_seconds,wait_seconds\n";
    purchases << "setting,level,seed,upgrades,speed,order,time,what,type,price,kind,upgrade_level\n";
    for (size_t n = 0; n < lines.size(); ++n) {
        const Json j = Json::parse(lines[n], nullptr, false);
        // Header rows and the rows of earlier lines have already gone to the streams when this
        // returns. The number in the message counts from 1.
        if (j.is_discarded() || !j.is_object()) {
            problem = "run line " + std::to_string(n + 1) + " is not JSON";
            return false;
        }
        // The five columns all three tables begin with; their order must match the start of each
        // header above.
        const std::string head = Cell(Text(j, "setting")) + "," + Text(j, "level") + "," + Text(j, "seed") + "," +
                                 Text(j, "upgrades") + "," + Text(j, "speed");
        double bottleneckWait = 0.0;
        // Stands in for a list the line does not have. It must be a named object because the
        // references below may bind to it, and the contains checks are needed because operator[]
        // on a const object may not be used with an absent key.
        const Json empty = Json::array();
        const Json& st = j.contains("stations") ? j["stations"] : empty;
        const Json& buys = j.contains("purchases") ? j["purchases"] : empty;
        for (const auto& s : st) {
            // The waiting time is picked up in passing here, which is why the run's own row is
            // written after this loop.
            if (s.value("name", "") == j.value("bottleneck", "")) bottleneckWait = s.value("wait_seconds", 0.0);
            stations << head << "," << Cell(Text(s, "name")) << "," << Text(s, "role") << "," << Text(s, "kind") << ","
                     << Text(s, "made") << "," << Text(s, "handed_out") << "," << Text(s, "taken") << ","
                     << Text(s, "used") << "," << Text(s, "left") << "," << Text(s, "visits") << ","
                     << Text(s, "visit_seconds") << "," << Text(s, "wait_seconds") << "\n";
        }
        // The array is in the order of buying, so the position counted from 1 serves as the order
        // column.
        for (size_t i = 0; i < buys.size(); ++i) {
            const Json& p = buys[i];
            purchases << head << "," << i + 1 << "," << Text(p, "time") << "," << Cell(Text(p, "what")) << ","
                      << Text(p, "type") << "," << Text(p, "price") << "," << Text(p, "kind") << "," << Text(p, "level")
                      << "\n";
        }
        runs << head << "," << Text(j, "wobble") << "," << Text(j, "ok") << "," << Text(j, "finished") << ","
             << Text(j, "seconds") << "," << Text(j, "frames") << "," << Text(j, "end_money") << "," << buys.size()
             << "," << Cell(Text(j, "bottleneck")) << "," << Number(bottleneckWait) << ","
             << Cell(Joined(j.contains("sets") ? j["sets"] : empty)) << "," << Cell(Text(j, "problem")) << "\n";
    }
    return true;
}

}  // namespace Tools
