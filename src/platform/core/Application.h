#pragma once
// Process-level settings the game reads: frame-rate cap, network reachability and quitting.
#include "platform/core/Event.h"

namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Application {
public:
    // Frames per second the front end aims for; -1 (the default) means uncapped. Values of 0
    // and below other than -1 are treated as -1.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : -1; }

    // Reachable unless a command-line option or a test says otherwise.
    NetworkReachability InternetReachability() const { return _reachability; }
    void SetInternetReachability(NetworkReachability r) { _reachability = r; }

    // Asks the front end to stop after this frame; Quitting is raised once, before the stores flush.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    Event<> Quitting;

private:
    int _targetFrameRate = -1;
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool _quitRequested = false;
};

}  // namespace Engine
