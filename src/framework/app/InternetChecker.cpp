#include "framework/app/InternetChecker.h"

#include "framework/app/NetworkReachability.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"

bool InternetChecker::CheckEnabled() const {
    const Engine::PreferenceStore* prefs = GetWorld().Preferences();
    return !prefs || prefs->GetInt(SettingKey, 1) != 0;
}

void InternetChecker::CheckInternetConnection() {
    Engine::SceneObject* panel = CheckInternetConnectionPanel.Get();
    if (!CheckEnabled()) {
        if (panel) panel->SetActive(false);
        return;
    }
    const bool reachable = Brindle::Scripts::Utilities::CurrentReachability(GetWorld().GetApplication()) !=
                           Engine::NetworkReachability::NotReachable;
    if (!_checked || reachable != _reachable) {
        if (reachable) {
            Engine::Log::Info("Successful internet Connection!", &Owner());
        } else {
            Engine::Log::Warning("Error. Check internet connection!", &Owner());
        }
    }
    _checked = true;
    _reachable = reachable;
    if (panel) panel->SetActive(!reachable);
}

void InternetChecker::Awake() { CheckInternetConnection(); }

void InternetChecker::OnEnable() {
    // Polling resumes when the component comes back (before Start, Start begins it).
    if (IsStarted()) StartPolling();
}

void InternetChecker::OnDisable() {
    // A routine outlives a disable of its component (only its object's deactivation stops it):
    // stop it here, or every disable and enable would add a poller.
    StopRoutine(_poll);
    _poll = {};
}

void InternetChecker::Start() {
    CheckInternetConnection();
    StartPolling();
}

void InternetChecker::StartPolling() {
    if (PollInterval > 0.0f && !_poll) _poll = StartRoutine(Poll());
}

Engine::Routine InternetChecker::Poll() {
    while (true) {
        co_await Engine::WaitRealSeconds{PollInterval};
        CheckInternetConnection();
    }
}
