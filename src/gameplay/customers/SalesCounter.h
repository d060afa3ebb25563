#pragma once
// A sales counter: customers walk in from the map's edge every ArrivalSeconds while the queue
// has room (at most MaxQueue), each wanting an amount of the counter's kind. The player or a
// helper fills the counter's pile (its Taker, an ordinary station). The customer at the front
// takes its whole amount from the pile once the pile holds it, one unit per TakeSeconds, paying
// PricePerUnit coins into the counter's coin pile for each unit as it takes it, then walks off the
// map with what it bought. A customer who waited PatienceSeconds without being served leaves
// with nothing: no unit and no coin changes hands.
//
// Customers are not saved: a unit a customer took is paid for and off the counter's saved pile
// from the moment it was taken, so a restart finds it sold. Wants are drawn from the game's one random source.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine
class CoinPile;
class Customer;
class Taker;

class SalesCounter : public Engine::Component {
public:
    // The counter's pile and kind; the Taker on the same object when unset.
    Engine::Ref<::Taker> Counter;
    Engine::Ref<CoinPile> Coins;
    Engine::Ref<Engine::Template> CustomerTemplate;
    // Where customers appear and leave (the map's edge), and the first place of the queue; each
    // further place is QueueStep (world) behind the one before.
    Engine::Ref<Engine::Transform> EntryPoint;
    Engine::Ref<Engine::Transform> ExitPoint;
    Engine::Ref<Engine::Transform> QueueFront;
    Engine::Vector3 QueueStep{0, 0, 1.2f};
    int MaxQueue = 4;
    float FirstArrivalSeconds = 4.0f;
    float ArrivalSeconds = 10.0f;
    // Wants are MinWant..MaxWant units (both included), at most what the counter holds.
    int MinWant = 2;
    int MaxWant = 5;
    double PricePerUnit = 4.0;
    float PatienceSeconds = 45.0f;
    float TakeSeconds = 0.15f;

    // Read-outs for the bot, tests and the overlay.
    int QueueLength() const;
    int ArrivedCount() const { return _arrived; }
    int ServedCount() const { return _served; }
    int LeftUnservedCount() const { return _unserved; }
    // Units customers carried off the map so far (units a customer holds are its carrier's).
    int UnitsSold() const { return _sold; }
    double CoinsPaid() const { return _paid; }
    const std::vector<Engine::Ref<Customer>>& Customers() const { return _customers; }
    // The customer at the front (waiting or buying), or null.
    Customer* Front() const;

    void Awake() override;
    void Update() override;

private:
    void Spawn();
    void Serve(Customer& front, float dt);
    void Leave(Customer& customer, bool served);
    int WantLimit() const;

    std::vector<Engine::Ref<Customer>> _customers;  // queue order; leaving ones at the end
    float _untilArrival = 0.0f;
    float _untilTake = 0.0f;
    int _arrived = 0;
    int _served = 0;
    int _unserved = 0;
    int _sold = 0;
    double _paid = 0.0;
};
