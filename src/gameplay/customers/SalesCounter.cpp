/*
 * Runs a shop queue: Update spawns customers on a timer, gives each one a place in line, and lets
 * the front one take units from the counter's Taker in exchange for coins. A customer's
 * CurrentState moves from Arriving to Waiting to Buying to Leaving, and most decisions here turn
 * on it. Leaving customers stay in _customers until their object is gone, so QueueLength and Front
 * skip them. Serve and Update both end a visit through Leave, which keeps the served and unserved
 * tallies.
 */
#include "gameplay/customers/SalesCounter.h"

#include <algorithm>

#include "gameplay/customers/CoinPile.h"
#include "gameplay/customers/Customer.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Taker.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"

void SalesCounter::Awake() {
    if (!Counter) Counter = Owner().GetComponent<::Taker>();
    if (!Counter) Engine::Log::Error("A sales counter has no Taker to sell from", &Owner());
    _untilArrival = FirstArrivalSeconds;
}

int SalesCounter::QueueLength() const {
    return static_cast<int>(std::count_if(_customers.begin(), _customers.end(), [](const auto& c) {
        return c.Get() && c->CurrentState != Customer::State::Leaving;
    }));
}

Customer* SalesCounter::Front() const {
    for (const auto& c : _customers) {
        if (c.Get() && c->CurrentState != Customer::State::Leaving) return c.Get();
    }
    return nullptr;
}

// The floor of 1 keeps the limit usable as the upper bound of the clamps in Spawn, even with no
// counter or one that reports no capacity.
int SalesCounter::WantLimit() const {
    // No more than the counter can hold, nor than a carrier takes at once.
    const ::Taker* counter = Counter.Get();
    const int room = counter ? std::max(1, counter->MaxTakerCount()) : 1;
    return std::min(room, 18);
}

void SalesCounter::Spawn() {
    const Engine::Template* look = CustomerTemplate.Get();
    const ::Taker* counter = Counter.Get();
    if (!look || !counter) return;
    const Engine::Vector3 at = EntryPoint ? EntryPoint->Position() : GetTransform().Position();
    // Under the counter's parent, so customers go with the level.
    Engine::SceneObject& o = GetWorld().Instantiate(look->Root(), at, Engine::Quaternion::Identity(),
                                                    Owner().Parent() ? &Owner().Parent()->GetTransform() : nullptr);
    Customer* customer = o.GetComponent<Customer>();
    if (!customer) {
        Engine::Log::Error("The customer template has no Customer", &Owner());
        GetWorld().Destroy(o);
        return;
    }
    customer->Kind = counter->TakerType;
    // Both bounds are clamped, and hi starts from lo, so the range cannot be inverted. With
    // MinWant 2, MaxWant 5 and a counter that holds 3, lo is 2 and hi is 3; the + 1 is there
    // because the upper end of Range is exclusive.
    const int lo = std::clamp(MinWant, 1, WantLimit());
    const int hi = std::clamp(MaxWant, lo, WantLimit());
    customer->Want = Engine::Random::Range(lo, hi + 1);
    if (Engine::Image* icon = customer->WantIcon.Get()) {
        const PlayerHelper* helper = GetWorld().Registry().First<PlayerHelper>();
        if (const auto* so = helper ? helper->ReturnResourceSo(customer->Kind) : nullptr)
            icon->SetSprite(so->Icon.Get());
    }
    customer->ShowWant();
    _customers.emplace_back(customer);
    ++_arrived;
}

// The state is set before ShowWant so that the refresh runs against the new state. Without an
// ExitPoint the customer's target is where it stands, so it can count as arrived at once.
void SalesCounter::Leave(Customer& customer, bool served) {
    customer.CurrentState = Customer::State::Leaving;
    customer.Target = ExitPoint ? ExitPoint->Position() : customer.GetTransform().Position();
    customer.ShowWant();
    served ? ++_served : ++_unserved;
}

void SalesCounter::Serve(Customer& front, float dt) {
    ::Taker* counter = Counter.Get();
    PlayerCollectable* carrier = front.Carrier();
    if (!counter || !carrier) return;
    // All or nothing: the front customer starts once the pile holds its whole amount.
    if (front.CurrentState == Customer::State::Waiting && counter->PileCount() >= front.Want) {
        front.CurrentState = Customer::State::Buying;
        _untilTake = 0.0f;
    }
    if (front.CurrentState != Customer::State::Buying) return;
    _untilTake -= dt;
    if (_untilTake > 0.0f) return;
    // The timer restarts before the hand-out is tried, so a failed attempt also waits TakeSeconds
    // before the next one. At most one unit moves per call.
    _untilTake = TakeSeconds;
    Engine::Vector3 from;
    if (!counter->HandOutUnit(from)) return;  // the pile emptied under it: waits for the next unit
    if (!carrier->CollectResource(front.Kind, from)) {
        // The customer cannot take it (its count cannot rise): the unit goes back on the pile.
        Engine::Log::Error("A customer could not take a unit; it goes back to the counter", &Owner());
        counter->GetResourceAction();
        return;
    }
    // Payment comes after the carrier has accepted the unit, so a returned unit costs nothing.
    // _paid grows even when no coin pile is set.
    _paid += PricePerUnit;
    if (CoinPile* coins = Coins.Get()) coins->Add(PricePerUnit);
    front.ShowWant();
    if (front.Got() >= front.Want) {
        front.Served = true;
        Leave(front, true);
    }
}

void SalesCounter::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    // Destroyed customers are dropped first because the loop below dereferences each entry without
    // a null check.
    std::erase_if(_customers, [](const auto& c) { return !c.Get(); });
    _untilArrival -= dt;
    if (_untilArrival <= 0.0f) {
        // The timer restarts even when the queue is full, so that arrival is skipped rather than
        // held back until a place frees up.
        _untilArrival = std::max(0.5f, ArrivalSeconds);
        if (QueueLength() < std::max(1, MaxQueue)) Spawn();
    }
    const Engine::Vector3 front = QueueFront ? QueueFront->Position() : GetTransform().Position();
    int place = 0;
    for (const auto& ref : _customers) {
        Customer* c = ref.Get();
        if (c->CurrentState == Customer::State::Leaving) {
            // Off the map: what it carries is sold and gone.
            if (c->AtTarget()) {
                if (const PlayerCollectable* carrier = c->Carrier()) _sold += carrier->TotalCount();
                GetWorld().Destroy(c->Owner());
            }
            continue;
        }
        // Targets are recomputed every frame, so the line closes up when someone leaves. With the
        // default step of 1.2 along z, the third customer (place 2) stands 2.4 from the front
        // point.
        c->Target = front + QueueStep * static_cast<float>(place);
        // Patience runs only while the customer stands at its place, so walking up, or moving
        // forward in the line, does not use it up.
        if (c->CurrentState != Customer::State::Buying && c->AtTarget()) c->Waited += dt;
        if (c->CurrentState != Customer::State::Buying && c->Waited > PatienceSeconds) {
            Leave(*c, false);
            continue;
        }
        ++place;
    }
    // Front is looked up after the loop because the loop may have sent the previous front away.
    // The new one must reach its freshly set target before it is served.
    if (Customer* first = Front(); first && first->AtTarget()) {
        if (first->CurrentState == Customer::State::Arriving) first->CurrentState = Customer::State::Waiting;
        Serve(*first, dt);
    }
}
