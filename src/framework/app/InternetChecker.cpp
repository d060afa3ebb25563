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
    // Routines stop while the object is inactive; polling resumes when it comes back.
    if (IsStarted() && PollInterval > 0.0f) StartRoutine(Poll());
}

void InternetChecker::Start() {
    CheckInternetConnection();
    if (PollInterval > 0.0f) StartRoutine(Poll());
}

Engine::Routine InternetChecker::Poll() {
    while (true) {
        co_await Engine::WaitRealSeconds{PollInterval};
        CheckInternetConnection();
    }
}
