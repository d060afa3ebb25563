// Serialised fields and argument-free methods of the customers area.
#include "gameplay/customers/CustomersTypes.h"

#include "gameplay/customers/CoinPile.h"
#include "gameplay/customers/Customer.h"
#include "gameplay/customers/SalesCounter.h"
#include "gameplay/stations/Taker.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The strings are the names the serialised data uses, so renaming a member in C++ must leave its
// string alone. Each Range belongs to the Field just before it; a new Field put between the two
// would take over the limits.
void RegisterCustomersTypes(Engine::TypeRegistry& r) {
    r.Component<CoinPile>("CoinPile")
        .Field("Coins", &CoinPile::Coins)
        .Field("CoinValue", &CoinPile::CoinValue)
        .Range(0.01, 1e9)
        .Field("SaveId", &CoinPile::SaveId)
        .Method("CollectAll", &CoinPile::CollectAll);
    // Kind, Want, CurrentState and Target are left out because the counter sets them while the
    // game runs. The lower limit on WalkSpeed excludes 0, at which a customer would never reach
    // its target.
    r.Component<Customer>("Customer")
        .Field("WalkSpeed", &Customer::WalkSpeed)
        .Range(0.1, 50)
        .Field("Bubble", &Customer::Bubble)
        .Field("WantText", &Customer::WantText)
        .Field("WantIcon", &Customer::WantIcon);
    // ArrivalSeconds starts at 0.5 while FirstArrivalSeconds and TakeSeconds may be 0. The
    // references and queue positions carry no range.
    r.Component<SalesCounter>("SalesCounter")
        .Field("Counter", &SalesCounter::Counter)
        .Field("Coins", &SalesCounter::Coins)
        .Field("CustomerTemplate", &SalesCounter::CustomerTemplate)
        .Field("EntryPoint", &SalesCounter::EntryPoint)
        .Field("ExitPoint", &SalesCounter::ExitPoint)
        .Field("QueueFront", &SalesCounter::QueueFront)
        .Field("QueueStep", &SalesCounter::QueueStep)
        .Field("MaxQueue", &SalesCounter::MaxQueue)
        .Range(1, 20)
        .Field("FirstArrivalSeconds", &SalesCounter::FirstArrivalSeconds)
        .Range(0, 3600)
        .Field("ArrivalSeconds", &SalesCounter::ArrivalSeconds)
        .Range(0.5, 3600)
        .Field("MinWant", &SalesCounter::MinWant)
        .Range(1, 18)
        .Field("MaxWant", &SalesCounter::MaxWant)
        .Range(1, 18)
        .Field("PricePerUnit", &SalesCounter::PricePerUnit)
        .Range(0, 1e9)
        .Field("PatienceSeconds", &SalesCounter::PatienceSeconds)
        .Range(1, 3600)
        .Field("TakeSeconds", &SalesCounter::TakeSeconds)
        .Range(0, 10);
}
