#pragma once
// Network reachability as the connectivity check sees it: the application's own value (a
// command-line option or a test can make it NotReachable) combined with the operating system's
// routing tables (on Linux: any route that is up and not loopback or link-local). Nothing is sent
// to any host.
#include <functional>
#include <string_view>

#include "platform/core/Application.h"

namespace Brindle::Scripts::Utilities {

// True when the system has a usable network route (always true where the tables cannot be read).
bool SystemHasNetworkRoute();
// The same test over the text of an IPv4 and an IPv6 routing table (the formats of /proc/net/route
// and /proc/net/ipv6_route).
bool RoutesHaveNetwork(std::string_view ipv4Table, std::string_view ipv6Table);

Engine::NetworkReachability CurrentReachability(const Engine::Application& app);
// Replaces the system probe (tests); an empty function restores SystemHasNetworkRoute.
void SetSystemRouteProbe(std::function<bool()> probe);

}  // namespace Brindle::Scripts::Utilities
