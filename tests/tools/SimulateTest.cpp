// The balance simulator: a run's record of the shipped first level adds up (units made are units
// used or left, purchases in time order, waits inside visits), a content change moves the
// outcome the way it should, runs made in separate processes are the same for the same seed,
// and a bad --set or option is refused with a message before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "ContentToolCommandLine.h"
#include "gameplay/AllTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "simulate/ContentOverride.h"
#include "simulate/SimulationRun.h"
#include "support/BrowserBuild.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Level1 = "templates/levels/GameLevel1.template.json";

// Builds the registry on the first call and hands the same one to every run and command in this
// file. The heap object is never freed, so the reference stays valid until the process ends, even
// while other statics are being destroyed.
const Engine::TypeRegistry& SimTypes() {
    static Engine::TypeRegistry* types = [] {
        auto* t = new Engine::TypeRegistry;
        RegisterAllTypes(*t);
        return t;
    }();
    return *types;
}

// Level is an index from 0 here, while the command line's --levels counts from 1, so 0 is the
// level that Level1 names. Tests change single fields of the returned copy. Keep the seed at 3 in
// any run compared with ShippedFirstLevel, or the seed as well as the changed setting would move
// the result.
Tools::RunSettings FirstLevel(uint64_t seed) {
    Tools::RunSettings s;
    s.Assets = std::filesystem::path(ARCADE_SOURCE_DIR) / "assets";
    s.Level = 0;
    s.Seed = seed;
    s.MaxSeconds = 900.0;
    return s;
}

// The shipped first level played once to its end (shared by the tests that read it).
const Tools::RunResult& ShippedFirstLevel() {
    // The function static makes the first test that asks pay for the run; later callers in the
    // same process read the same result. It is const because a change by one test would reach the
    // others.
    static const Tools::RunResult run = Tools::RunLevel(FirstLevel(3), SimTypes());
    return run;
}

// Returns the first station of that name, or null when there is none. The pointer goes into the
// record passed in, so it is valid only while that record lives and its station list is unchanged.
const StationRecord* Find(const LevelRecord& r, const std::string& name) {
    for (const auto& s : r.Stations) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}

// A file that cannot be opened gives an empty string and no error, so a missing file shows up only
// when the caller checks the text or counts its lines.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SimulatedRun, TheRecordOfAFinishedLevelAddsUp) {
    const Tools::RunResult& run = ShippedFirstLevel();
    ASSERT_TRUE(run.Ok) << run.Problem;
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(run.Errors.empty()) << run.Errors.front();
    const LevelRecord& r = run.Record;
    ASSERT_TRUE(r.Finished) << "not finished in " << r.Seconds << " s";
    // Ties the recorded time to the frames played at 60 a second: 3600 frames must come out as 60
    // s, give or take one second.
    EXPECT_NEAR(r.Seconds, static_cast<double>(run.Frames) / 60.0, 1.0);

    // Every unit made is used up somewhere, still on a pile, carried, or on its way.
    int made = 0, used = 0, left = 0;
    std::map<std::string, int> roles;
    for (const StationRecord& s : r.Stations) {
        SCOPED_TRACE(s.Name);
        // Counts the stations of each role for the check after the loop. A role that never occurs
        // reads as 0 from the map there and fails that check.
        ++roles[s.Role];
        made += s.Made;
        used += s.Used;
        left += s.Left;
        // These roles balance on the output side: what was made is either handed out or still
        // there. With 10 made and 7 handed out, Left must be 3.
        if (s.Role == "giver" || s.Role == "harvest") {
            EXPECT_EQ(s.Made, s.HandedOut + s.Left);
        }
        // These balance on the input side, so Left here means units taken in and not yet used: 8
        // taken and 6 used leave 2.
        if (s.Role == "converter" || s.Role == "taker") {
            EXPECT_EQ(s.Taken, s.Used + s.Left);
        }
        // No Left term here: a unit taken by a spot or a floor must count as used, with no stock
        // held back.
        if (s.Role == "spot" || s.Role == "floor") {
            EXPECT_EQ(s.Taken, s.Used);
        }
        // The small slack only absorbs floating-point rounding when the two sums should be equal.
        EXPECT_LE(s.WaitSeconds, s.VisitSeconds + 1e-6);
        EXPECT_GE(s.Kind, 0);
    }
    const int startCarried = std::accumulate(r.StartCarried.begin(), r.StartCarried.end(), 0);
    const int endCarried = std::accumulate(r.EndCarried.begin(), r.EndCarried.end(), 0);
    // A record with nothing in it would balance too, as 0 = 0, so the run must first show real
    // production.
    EXPECT_GT(made, 100);
    // Units that came in stand on the left, the places they can end up on the right. For example,
    // 0 carried at the start and 120 made could be 100 used, 12 left, 5 carried and 3 in flight. A
    // unit counted twice or lost on a transfer breaks the sum, even when the checks of single
    // stations pass.
    EXPECT_EQ(startCarried + made, used + left + endCarried + r.EndInFlight);
    for (const char* role : {"giver", "converter", "spot", "floor", "harvest"}) EXPECT_GT(roles[role], 0) << role;
    // Every unit handed out went to a carrier: the player, and the level's helper once hired.
    int handedOut = 0, pickedUp = 0;
    for (const StationRecord& s : r.Stations) handedOut += s.HandedOut;
    // Must stop the test when it fails, because the next line reads the first carrier.
    ASSERT_GE(r.Carriers.size(), 1u);
    EXPECT_EQ(r.Carriers[0].Name, "Player");
    for (const CarrierRecord& c : r.Carriers) pickedUp += c.PickedUp;
    // There is no term for units in flight, so a unit has to count as picked up by the time it
    // counts as handed out.
    EXPECT_EQ(pickedUp, handedOut);

    // Purchases in time order, each spot bought once for the units paid into it.
    ASSERT_FALSE(r.Purchases.empty());
    // The comparison is strict, so two purchases at the same moment still count as sorted.
    EXPECT_TRUE(std::is_sorted(r.Purchases.begin(), r.Purchases.end(),
                               [](const PurchaseRecord& a, const PurchaseRecord& b) { return a.Time < b.Time; }));
    for (const PurchaseRecord& p : r.Purchases) {
        // This has to come before the lookup, since What is searched for among the stations and
        // that is expected to work for spots only.
        ASSERT_EQ(p.Type, "spot") << "the bot buys no upgrade unless asked";
        const StationRecord* spot = Find(r, p.What);
        ASSERT_NE(spot, nullptr) << p.What;
        // Used is the spot's total over the whole run, so this catches both a part payment and a
        // second purchase. At a price of 20, buying twice would leave 40 units used.
        EXPECT_EQ(spot->Used, static_cast<int>(p.Price)) << p.What;
        EXPECT_LE(p.Time, r.Seconds);
    }
    // Money and counts are step series in time order, from the start to the close.
    auto ordered = [](const std::vector<TimedValue>& v) {
        return std::is_sorted(v.begin(), v.end(),
                              [](const TimedValue& a, const TimedValue& b) { return a.Time < b.Time; });
    };
    EXPECT_TRUE(ordered(r.Money));
    EXPECT_DOUBLE_EQ(r.Money.back().Value, r.EndMoney);
    for (size_t k = 0; k < r.Carried.size(); ++k) {
        EXPECT_TRUE(ordered(r.Carried[k])) << k;
        // A series may have no steps at all, and back() on an empty vector is undefined.
        if (!r.Carried[k].empty()) {
            EXPECT_EQ(r.Carried[k].back().Value, r.EndCarried[k]) << k;
        }
    }
    // Someone waited somewhere: the wood pile makes its units only while the player stands in it.
    const StationRecord* pile = Find(r, "WoodPile");
    ASSERT_NE(pile, nullptr);
    EXPECT_GT(pile->WaitSeconds, 5.0);
}

// A higher price for the first purchase takes longer to pay, and the level takes longer; the
// record shows the raised price. A faster player finishes sooner. Buying upgrades is a variant of
// its own.
TEST(SimulatedRun, AHigherPriceTakesLongerAFasterPlayerLessAndTheBotBuysUpgradesOnlyWhenAsked) {
    const Tools::RunResult& base = ShippedFirstLevel();
    ASSERT_TRUE(base.Ok && base.Record.Finished) << base.Problem;
    // Gives back a copy of the first purchase of that name, so the result does not depend on the
    // record staying alive.
    const auto bought = [](const LevelRecord& r, const std::string& what) {
        for (const PurchaseRecord& p : r.Purchases) {
            if (p.What == what) return p;
        }
        // Stands for "not bought". Its price of 0 fails the price checks below, so a missing
        // purchase cannot pass for an early one.
        return PurchaseRecord{-1.0, what, "", 0.0, -1, 0};
    };
    const PurchaseRecord first = bought(base.Record, "QuarrySpot");
    // Doubling a price of 0 would change nothing, and 0 is also what a missing purchase gives, so
    // the test stops here in both cases.
    ASSERT_GT(first.Price, 0.0);

    Tools::RunSettings dearer = FirstLevel(3);
    Tools::ContentOverride price;
    std::string problem;
    // Builds the text that --set would take: a shipped price of 30 becomes
    // "...QuarrySpot/PurchasableItem.Price=60". The cast drops any fraction, so the later check
    // for exactly twice the price needs a shipped price that is a whole number.
    ASSERT_TRUE(Tools::ParseOverride(
        std::string(Level1) + ":QuarrySpot/PurchasableItem.Price=" + std::to_string(static_cast<int>(first.Price) * 2),
        price, problem))
        << problem;
    dearer.Overrides.push_back(price);
    const Tools::RunResult run = Tools::RunLevel(dearer, SimTypes());
    ASSERT_TRUE(run.Ok) << run.Problem;
    const PurchaseRecord later = bought(run.Record, "QuarrySpot");
    EXPECT_EQ(later.Price, first.Price * 2);
    EXPECT_GT(later.Time, first.Time + 10.0);
    ASSERT_TRUE(run.Record.Finished);
    EXPECT_GT(run.Record.Seconds, base.Record.Seconds + 10.0);

    Tools::RunSettings faster = FirstLevel(3);
    faster.Speed = 1.5f;
    const Tools::RunResult quick = Tools::RunLevel(faster, SimTypes());
    ASSERT_TRUE(quick.Ok && quick.Record.Finished) << quick.Problem;
    EXPECT_LT(quick.Record.Seconds, base.Record.Seconds - 5.0);

    Tools::RunSettings upgrading = FirstLevel(3);
    upgrading.BuyUpgrades = true;
    // Two minutes are enough to see an upgrade bought. The run may stop before the level is
    // finished, so only Ok and the purchases are checked.
    upgrading.MaxSeconds = 120.0;
    const Tools::RunResult spender = Tools::RunLevel(upgrading, SimTypes());
    ASSERT_TRUE(spender.Ok) << spender.Problem;
    const auto upgrades = std::count_if(spender.Record.Purchases.begin(), spender.Record.Purchases.end(),
                                        [](const PurchaseRecord& p) { return p.Type == "upgrade"; });
    EXPECT_GT(upgrades, 0) << "the bot had money to spend after its first purchase";
    for (const PurchaseRecord& p : spender.Record.Purchases) {
        if (p.Type == "upgrade") {
            // Even the first purchase of an upgrade must be recorded with level 2 or more.
            EXPECT_GE(p.UpgradeLevel, 2) << p.What;
        }
    }
}

TEST(ContentOverride, SplitsFileObjectComponentAndField) {
    // One text and the parts it must split into. An empty Object is the file's root object, and an
    // empty Component goes with asset files, whose fields are named directly. Index is 0 without a
    // "#" and 1 for "Taker#1". Field holds one entry per nested member, so "CostDetails.UseType"
    // gives two.
    struct Case {
        const char* Text;
        const char* File;
        const char* Object;
        const char* Component;
        int Index;
        std::vector<std::string> Field;
        const char* Value;
    };
    const Case cases[] = {
        {"templates/levels/GameLevel1.template.json:Sawmill/Output/Giver.GenerationSpeed=0.5",
         "templates/levels/GameLevel1.template.json",
         "Sawmill/Output",
         "Giver",
         0,
         {"GenerationSpeed"},
         "0.5"},
        {"templates/a.template.json:Taker#1.ConvertingSpeed=2",
         "templates/a.template.json",
         "",
         "Taker",
         1,
         {"ConvertingSpeed"},
         "2"},
        {"upgrades/Speed.asset.json:CostDetails.BaseValueExpo=20",
         "upgrades/Speed.asset.json",
         "",
         "",
         0,
         {"CostDetails", "BaseValueExpo"},
         "20"},
        {"upgrades/Speed.asset.json:CostDetails.UseType=Linear",
         "upgrades/Speed.asset.json",
         "",
         "",
         0,
         {"CostDetails", "UseType"},
         "Linear"},
        // The same places as validate names them.
        {"templates/l.template.json:root/Sawmill/Output.components[Giver].fields.GenerationSpeed=0.5",
         "templates/l.template.json",
         "Sawmill/Output",
         "Giver",
         0,
         {"GenerationSpeed"},
         "0.5"},
        {"templates/l.template.json:root.components[Taker#1].fields.Slots.Count=3",
         "templates/l.template.json",
         "",
         "Taker",
         1,
         {"Slots", "Count"},
         "3"},
        {"upgrades/Speed.asset.json:fields.CostDetails.BaseValueExpo=20",
         "upgrades/Speed.asset.json",
         "",
         "",
         0,
         {"CostDetails", "BaseValueExpo"},
         "20"},
        {"templates/l.template.json:Market/Sign[1]/Text.Size=[1,2]",
         "templates/l.template.json",
         "Market/Sign[1]",
         "Text",
         0,
         {"Size"},
         "[1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // A fresh override for each case, so that a part the parser leaves unset cannot pass with
        // the value of the case before.
        Tools::ContentOverride o;
        std::string problem;
        ASSERT_TRUE(Tools::ParseOverride(c.Text, o, problem)) << problem;
        EXPECT_EQ(o.File, c.File);
        EXPECT_EQ(o.ObjectPath, c.Object);
        EXPECT_EQ(o.Component, c.Component);
        EXPECT_EQ(o.ComponentIndex, c.Index);
        EXPECT_EQ(o.Field, c.Field);
        EXPECT_EQ(o.Value, c.Value);
    }
}

// Calls the tool's own entry point inside the test process and keeps what it printed. ARCADE_TOOL
// is given as the runner, the program that simulate starts for its child runs. Each test gets its
// own fixture, and with it its own folder and streams.
class SimulateCommand : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so after a call they hold the text of that call alone.
        out.str("");
        err.str("");
        std::vector<std::string> all{"simulate", "--assets", ARCADE_SOURCE_DIR "/assets", "--runner", ARCADE_TOOL};
        all.insert(all.end(), args.begin(), args.end());
        return Tools::RunContentTool(all, out, err, SimTypes());
    }
    Testing::TempFolder folder;
    std::ostringstream out, err;
};

// A --set that does not fit the content, or an option that cannot be run: exit 2 with a message
// naming what is wrong, before any run starts (no figures are written).
TEST_F(SimulateCommand, RefusesABadSetOrOptionBeforeAnyRun) {
    const std::string t = Level1;
    struct Case {
        // Says is a fragment that must occur somewhere in the error output, not the whole message.
        std::vector<std::string> Args;
        const char* Says;
    };
    const Case cases[] = {
        {{"--set", t + ":QuarrySpot/PurchasableItem.Price"}, "PATH=VALUE"},
        {{"--set", "QuarrySpot/PurchasableItem.Price=3"}, "name the file, a colon"},
        {{"--set", "scenes/Game.scene.json:Player/PlayerMotor.MoveSpeed=3"}, "scene files cannot be set"},
        {{"--set", "../outside.template.json:A/Taker.ConvertingSpeed=1"}, "--set ../outside.template.json"},
        {{"--set", "templates/levels/Missing.template.json:A/Taker.ConvertingSpeed=1"}, "no template file"},
        {{"--set", t + ":NoSuchObject/Taker.ConvertingSpeed=1"}, "no object \"NoSuchObject\""},
        {{"--set", t + ":Sawmill/NoSuchType.Speed=1"}, "\"NoSuchType\" is not a component type"},
        {{"--set", t + ":Sawmill/Giver.GenerationSpeed=1"}, "has no Giver component"},
        {{"--set", t + ":Sawmill/Taker.ConvertSpeed=1"}, "Taker has no field \"ConvertSpeed\""},
        {{"--set", t + ":root/Sawmill.components[Taker].ConvertingSpeed=1"}, "as validate names it"},
        {{"--set", t + ":QuarrySpot/PurchasableItem.Price=lots"}, "QuarrySpot/PurchasableItem.Price"},
        {{"--set", "upgrades/Speed.asset.json:CostDetails.Base=3"}, "has no member \"Base\""},
        {{"--compare", t + ":Sawmill/Taker.ConvertingSpeed=[1,2]"}, "Sawmill/Taker.ConvertingSpeed"},
        {{"--levels", "0"}, "levels count from 1"},
        {{"--levels", "9"}, "there is no level 9"},
        {{"--runs", "many"}, "--runs"},
        {{"--upgrades", "sometimes"}, "--upgrades"},
        {{"--speed", "1,-2"}, "--speed"},
        {{"--bounce", "1"}, "unknown option \"--bounce\""},
        {{"--runs"}, "--runs needs a value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.Args;
        // Goes in front, not at the end: the case with a bare "--runs" must stay the last
        // argument, or "--out" would be taken as its value and the missing value would go
        // unnoticed.
        args.insert(args.begin(), {"--out", (folder.Path() / "out").string()});
        SCOPED_TRACE(c.Args.front() + " " + (c.Args.size() > 1 ? c.Args[1] : ""));
        EXPECT_EQ(Run(args), 2) << out.str() << err.str();
        EXPECT_NE(err.str().find(c.Says), std::string::npos) << err.str();
        // The cases share one folder, so if one of them does create it, the cases after it fail
        // here as well. Look at the first failure.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out")) << "nothing runs after a refusal";
    }
}

// Runs in processes of their own, several at once: the same seeds give the same figures byte for
// byte in any order of completion, and another seed plays differently. The report is drawn.
TEST_F(SimulateCommand, RunsInChildProcessesAreTheSameForTheSameSeed) {
    ARCADE_SKIP_IN_BROWSER_BUILD("child processes");
    const std::vector<std::string> common{"--levels", "1", "--max-minutes", "1", "--no-report", "-j", "2"};
    // Runs the command into a folder of its own name, so the results can be compared side by side,
    // and returns runs.jsonl line by line, one line per run.
    auto runs = [&](const std::string& name, std::vector<std::string> extra) {
        extra.insert(extra.end(), common.begin(), common.end());
        extra.insert(extra.end(), {"--out", (folder.Path() / name).string()});
        EXPECT_EQ(Run(extra), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream text(ReadAll(folder.Path() / name / "runs.jsonl"));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    };
    // Without --first-seed the seeds are 1, 2 and 3, written in seed order whichever process ends
    // first. That is why the lone run of seed 2 is compared with first[1].
    const auto first = runs("first", {"--runs", "3"});
    const auto again = runs("again", {"--runs", "3"});
    const auto alone = runs("alone", {"--runs", "1", "--first-seed", "2"});
    // Stops the test before first[0] and first[1] are read from a list that is too short.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, again);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0], first[1]) << "seed 2 alone plays as seed 2 among others";
    EXPECT_NE(first[0], first[1]) << "the seed moves the thumb";
    EXPECT_NE(first[0].find("\"ok\":true"), std::string::npos) << first[0].substr(0, 300);
    // The tables hold one row per run.
    const std::string csv = ReadAll(folder.Path() / "first" / "runs.csv");
    // Four line ends: the header and one row for each of the three runs.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;

    // The report: a page with its charts, from the figures above.
    std::vector<std::string> report{"--levels",
                                    "1",
                                    "--max-minutes",
                                    "1",
                                    "--runs",
                                    "2",
                                    "-j",
                                    "2",
                                    "--compare",
                                    std::string(Level1) + ":Sawmill/Taker.ConvertingSpeed=0.5",
                                    "--out",
                                    (folder.Path() / "report").string()};
    ASSERT_EQ(Run(report), 0) << err.str();
    // The first "report" is the folder given to --out, the second is the one the command makes
    // inside it.
    const std::filesystem::path page = folder.Path() / "report" / "report" / "index.html";
    ASSERT_TRUE(std::filesystem::exists(page)) << out.str();
    const std::string html = ReadAll(page);
    for (const char* chart : {"level1-finish.png", "level1-money.png", "level1-waiting.png", "level1-difference.png"}) {
        EXPECT_NE(html.find(chart), std::string::npos) << chart;
        // Naming a chart in the page is not enough: the image must exist with more than 5000
        // bytes, so an empty file does not pass.
        EXPECT_GT(std::filesystem::file_size(folder.Path() / "report" / "report" / chart), 5000u) << chart;
    }
}
