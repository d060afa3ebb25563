#pragma once
// The money balance: one process-wide number with a change notification, and the scene component
// that persists it.
//
// Persistence: the balance is read from the save store once per process, by the first
// BalanceManager set up (money earned before that is kept on top of the stored amount); later
// scenes keep the balance in memory. From then on every change is saved at once (the store writes
// its file at the end of the frame), and again when the game quits, so a killed process loses
// nothing. A manager that is disabled writes the balance only if the last write failed.
//
// Every change made through SetBalance or AddToBalance raises OnBalanceChange(willAnimate) after
// the balance is updated (and, for the coin overloads, after the coin burst has started). Writing
// CurrentBalance directly sends no notification. Non-finite amounts are refused (logged).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace Engine {
class Transform;
class SaveStore;
}  // namespace Engine

namespace Brindle::Scripts::Manager {

class BalanceManager : public Engine::Component {
public:
    BalanceManager() = default;
    // Copies (template instances) take the tunables, never a subscription.
    BalanceManager(const BalanceManager& other) : Engine::Component(other), _beginMoney(other._beginMoney) {}

    static constexpr const char* BALANCE_SAVE_KEY = "Balance_Money";
    // Argument: true when the change comes with a coin effect and should be animated.
    using BalanceChanged = Engine::Event<bool>;
    static inline BalanceChanged OnBalanceChange;

    static double CurrentBalance() { return _currentBalance; }
    // The raw value: no notification (still saved once the stored balance has been read).
    static void SetCurrentBalance(double value);

    // The balance texts currently enabled, in the order they were enabled.
    static std::vector<Engine::Ref<Engine::Transform>>& ActiveBalanceTexts() { return _activeBalanceTexts; }
    // The most recently enabled balance text still alive, or null.
    static Engine::Transform* ActiveBalanceText();

    // `price` <= the balance (equality is affordable).
    static bool CanBuy(double price) { return price <= _currentBalance; }
    // Adds `amount` (negative to spend); non-animated notification.
    static void AddToBalance(double amount);
    // Adds `amount`, starts a burst of coins flying from a viewport point (0..1 from the lower
    // left) to the active balance text, then an animated notification.
    static void AddToBalance(double amount, int spawnCoinsCount, Engine::Vector2 viewportPosition);
    // The same with the coins starting at the screen point of a UI element or scene object.
    static void AddToBalance(double amount, int spawnCoinsCount, Engine::Transform& source);

    void SetBalance(double amount);
    // Reads the stored balance ("Balance_Money"), BeginMoney when there is none.
    void Load();
    void Save();

    double BeginMoney() const { return _beginMoney; }
    void SetBeginMoney(double value) { _beginMoney = value; }

    // Whether the stored balance has been read in this process.
    static bool IsLoaded() { return _loaded; }
    // Back to the state of a fresh process (tests and tools): balance 0, not loaded, no texts,
    // no listeners.
    static void ResetProcessState();

    void Awake() override;
    void OnDisable() override;

private:
    static bool Apply(double value, const char* operation);
    static void Persist();
    static Engine::SaveStore* Store();

    double _beginMoney = 0;
    Engine::Connection _quitting;

    static inline double _currentBalance = 0;
    static inline bool _loaded = false;
    static inline bool _unsaved = false;  // the last change could not be written
    static inline std::vector<Engine::Ref<Engine::Transform>> _activeBalanceTexts;
};

}  // namespace Brindle::Scripts::Manager
