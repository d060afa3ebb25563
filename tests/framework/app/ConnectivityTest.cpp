// The connectivity check: routing tables read, the panel shown and hidden, the setting.
#include "framework/app/InternetChecker.h"

#include <gtest/gtest.h>

#include "framework/app/NetworkReachability.h"
#include "platform/core/Log.h"
#include "platform/persist/PreferenceStore.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::Utilities;

namespace {

// The header line alone must not count as a route, so it also serves as the "header only" case.
const char* Ipv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(NetworkRoutes, AnUpRouteOnARealInterfaceCounts) {
    // V4 and V6 hold the text of the two routing tables; Network is the answer expected from both
    // together.
    struct Case {
        const char* Name;
        std::string V4;
        std::string V6;
        bool Network;
    };
    // The flags column is 0003 here. The "down" case differs only in having 0002, where the lowest
    // bit, the one that marks a route as up, is clear.
    const std::string defaultV4 =
        std::string(Ipv4Header) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    // The flags end in 1, so this route is up; it must be left out because its interface is lo.
    const std::string v6Lo =
        "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n";
    // Up and on eth0, yet an fe80 prefix reaches only the local link, so it does not count as a
    // network.
    const std::string v6LinkLocal =
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n";
    // Same interface and flags as the link-local row; only the prefix differs, and that alone
    // turns the answer to true.
    const std::string v6Global =
        "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n";
    const Case cases[] = {
        {"ipv4 default route", defaultV4, "", true},
        {"header only", Ipv4Header, "", false},
        {"ipv4 route that is down",
         std::string(Ipv4Header) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", "", false},
        {"ipv4 loopback", std::string(Ipv4Header) + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n", "",
         false},
        {"ipv6 loopback and link-local only", Ipv4Header, v6Lo + v6LinkLocal, false},
        {"ipv6 global prefix", Ipv4Header, v6Lo + v6Global, true},
        {"garbage", "\x01\x02 nonsense\n\n\t", "zz", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RoutesHaveNetwork(c.V4, c.V6), c.Network) << c.Name;
}

// Replaces the system route lookup with the route flag, so a test switches the network on and off
// by assignment.
class Connectivity : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    // Needs folder to exist first, so the order of these members matters; panel depends on tw in
    // the same way.
    Engine::PreferenceStore prefs{folder.Path() / "prefs.json"};
    Testing::TestWorld tw;
    bool route = true;
    int probes = 0;  // reads of the routes: one per check
    Engine::SceneObject& panel = tw.Create("Panel");

    Connectivity() {
        tw.World().SetPreferences(&prefs);
        // The probe captures this fixture, which is why the destructor must take it out again
        // before the next test.
        SetSystemRouteProbe([this] {
            ++probes;
            return route;
        });
    }
    ~Connectivity() override { SetSystemRouteProbe(nullptr); }

    InternetChecker& Checker() {
        auto& o = tw.Create("Checker");
        // The object stays inactive until the panel is assigned, because the first check runs on
        // activation and would otherwise find no panel.
        o.SetActive(false);
        auto& c = o.AddComponent<InternetChecker>();
        c.CheckInternetConnectionPanel = &panel;
        o.SetActive(true);
        return c;
    }
};

TEST_F(Connectivity, ThePanelShowsWithoutANetworkAndHidesWhenItReturns) {
    route = false;
    Engine::LogCapture log;
    auto& c = Checker();
    // No frame has been stepped yet, so the panel was shown by the check made on activation.
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(log.Contains("Error. Check internet connection!"));
    // 3 s pass, more than one poll interval, so at least one further check finds the same state
    // and stays silent.
    tw.Step(30, 0.1f);
    EXPECT_EQ(log.Lines().size(), 1u) << "polling logs only changes";
    route = true;
    // One frame more than the interval holds: at 2 s that is 20 + 1 frames of 0.1 s, enough to
    // reach the next check.
    tw.Step(static_cast<int>(c.PollInterval / 0.1f) + 1, 0.1f);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(log.Contains("Successful internet Connection!"));
}

TEST_F(Connectivity, OnePollerWhateverTheDisablesAndNoneWhileDisabled) {
    auto& c = Checker();
    tw.Step(1, 0.1f);
    c.Owner().SetActive(false);
    c.Owner().SetActive(true);
    // Each round could leave an old poller running; if the three did, the count below would be a
    // multiple of the expected one.
    for (int i = 0; i < 3; ++i) {
        c.SetEnabled(false);
        tw.Step(1, 0.1f);
        c.SetEnabled(true);
    }
    // Drops the checks made by the enabling itself, so only timed polls are counted.
    probes = 0;
    tw.Step(100, 0.1f);  // 10 s at one check every 2 s
    EXPECT_EQ(probes, 5);
    c.SetEnabled(false);
    probes = 0;
    tw.Step(100, 0.1f);
    EXPECT_EQ(probes, 0) << "a disabled checker does not poll";
}

TEST_F(Connectivity, TheApplicationCanForceNoNetwork) {
    // The route flag is still true, so the panel can only show because the application's own
    // setting wins over the routes.
    tw.World().GetApplication().SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Checker();
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(Connectivity, PollingGoesOnInRealTimeWhileTheGameIsPaused) {
    auto& c = Checker();
    EXPECT_FALSE(panel.ActiveSelf());
    // At scale 0 no game time passes, so a poll timed in game seconds would never come round.
    tw.World().GetTime().SetTimeScale(0.0f);
    route = false;
    tw.Step(static_cast<int>(c.PollInterval / 0.1f) + 1, 0.1f);
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(Connectivity, TheSettingTurnsTheCheckOff) {
    prefs.SetInt(InternetChecker::SettingKey, 0);
    route = false;
    Engine::LogCapture log;
    // Shown beforehand, so finding it hidden proves that the checker hides it and does not merely
    // leave it alone.
    panel.SetActive(true);
    Checker();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Connectivity, AMissingPanelIsSkipped) {
    route = false;
    // Added to an active object with no panel assigned; the check must still run and keep its
    // result.
    auto& c = tw.Create("Checker").AddComponent<InternetChecker>();
    tw.Step();
    EXPECT_FALSE(c.LastReachable());
}

}  // namespace
