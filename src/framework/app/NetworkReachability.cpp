/*
 * Combines two answers about the network, of which the second can only lower the result to
 * NotReachable and never raise it. CurrentReachability asks the application first, then the
 * installed probe or, without one, SystemHasNetworkRoute. On Linux that function reads two kernel
 * tables and passes their text to RoutesHaveNetwork, which does no file access and so works on any
 * text of the same format.
 */
#include "framework/app/NetworkReachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace Brindle::Scripts::Utilities {

namespace {

constexpr unsigned long RouteUp = 0x1;        // RTF_UP
constexpr unsigned long RouteReject = 0x200;  // RTF_REJECT

// Returned by reference so that SetSystemRouteProbe can assign to it. The static is built on first
// use, which makes it usable even while other files' statics are being initialised.
std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    return probe;
}

#ifdef __linux__
std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    // A file that cannot be opened gives the same empty text as an empty one;
    // SystemHasNetworkRoute relies on that.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.size() > (1u << 20)) text.resize(1u << 20);
    return text;
}
#endif

bool Usable(const std::string& iface, unsigned long flags) {
    // Flags 0x3 on eth0 pass, since bit 0x1 is set and 0x200 is not; 0x201 fails because the route
    // rejects its traffic.
    return iface != "lo" && (flags & RouteUp) != 0 && (flags & RouteReject) == 0;
}

}  // namespace

bool RoutesHaveNetwork(std::string_view ipv4Table, std::string_view ipv6Table) {
    {
        std::istringstream lines{std::string(ipv4Table)};
        std::string line;
        // Only the IPv4 table starts with a column header; the IPv6 loop below must not skip a
        // line.
        std::getline(lines, line);  // header
        while (std::getline(lines, line)) {
            std::istringstream f(line);
            std::string iface, destination, gateway, flags;
            if (!(f >> iface >> destination >> gateway >> flags)) continue;
            // The flags column is hexadecimal without a prefix, hence base 16: "0003" gives 3. One
            // usable route is enough to stop.
            if (Usable(iface, std::strtoul(flags.c_str(), nullptr, 16))) return true;
        }
    }
    std::istringstream lines{std::string(ipv6Table)};
    std::string line;
    while (std::getline(lines, line)) {
        // destination, its length, source, its length, next hop, metric, use count, references, flags, interface
        std::istringstream f(line);
        std::string destination, destLength, source, sourceLength, nextHop, metric, refs, use, flags, iface;
        if (!(f >> destination >> destLength >> source >> sourceLength >> nextHop >> metric >> refs >> use >> flags >>
              iface)) {
            continue;
        }
        if (destination.size() != 32) continue;
        // Link-local (fe80::/10) and multicast (ff00::/8) routes exist on any interface that is up.
        const std::string head = destination.substr(0, 3);
        // A /10 prefix fixes the digits "fe" and the top two bits of the third digit, which leaves
        // 8, 9, a or b there. The comparison expects lower-case digits.
        if (head == "fe8" || head == "fe9" || head == "fea" || head == "feb" || destination.rfind("ff", 0) == 0)
            continue;
        if (Usable(iface, std::strtoul(flags.c_str(), nullptr, 16))) return true;
    }
    return false;
}

bool SystemHasNetworkRoute() {
#ifdef __linux__
    const std::string v4 = ReadSmallFile("/proc/net/route");
    const std::string v6 = ReadSmallFile("/proc/net/ipv6_route");
    // Both must be empty for this; if just one is, the other table decides alone.
    if (v4.empty() && v6.empty()) return true;  // tables not readable: do not warn the player
    return RoutesHaveNetwork(v4, v6);
#elif defined(__EMSCRIPTEN__)
    // The browser knows whether it is offline (Node, where the tests run, has no navigator).
    return EM_ASM_INT({
               if (typeof navigator == 'undefined') return 1;
               return navigator.onLine ? 1 : 0;
           }) != 0;
#else
    return true;
#endif
}

Engine::NetworkReachability CurrentReachability(const Engine::Application& app) {
    const Engine::NetworkReachability own = app.InternetReachability();
    if (own == Engine::NetworkReachability::NotReachable) return own;
    const bool route = Probe() ? Probe()() : SystemHasNetworkRoute();
    return route ? own : Engine::NetworkReachability::NotReachable;
}

void SetSystemRouteProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace Brindle::Scripts::Utilities
