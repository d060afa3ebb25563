#pragma once
// Connectivity check: shows a warning panel while the device has no network, hides it when the
// network returns. It checks at set-up, before its first frame, and then every PollInterval real
// seconds while enabled, logging only when the state changes. The preference "CheckInternetConnection"
// set to 0 turns the check off (the panel stays hidden).
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class InternetChecker final : public Engine::Component {
public:
    static constexpr const char* SettingKey = "CheckInternetConnection";

    Engine::Ref<Engine::SceneObject> CheckInternetConnectionPanel;
    float PollInterval = 2.0f;  // real seconds between checks; 0 or less: no polling

    // Checks now; bound to retry buttons too.
    void CheckInternetConnection();
    // Whether the last check found a network (true before the first check).
    bool LastReachable() const { return _reachable; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine Poll();
    void StartPolling();
    bool CheckEnabled() const;

    bool _reachable = true;
    bool _checked = false;
    Engine::RoutineHandle _poll;
};
