// Serialised fields and argument-free methods of the stations area: zones, piles, givers,
// converters, contact sounds, purchase spots, trees and the player's attack.
#include "gameplay/stations/StationsTypes.h"

#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/CollectableItem.h"
#include "gameplay/stations/ContactEvents.h"
#include "gameplay/stations/DoorTrigger.h"
#include "gameplay/stations/GiverHelper.h"
#include "gameplay/stations/GiverWithGrid.h"
#include "gameplay/stations/GiverWithSpesificPositions.h"
#include "gameplay/stations/GiverWithWaitDelay.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/OnRegenerate.h"
#include "gameplay/stations/OnResourceHit.h"
#include "gameplay/stations/PatchUnlocker.h"
#include "gameplay/stations/PlayerAttack.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Resource.h"
#include "gameplay/stations/StackHolder.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Each Component call opens a builder for one type, and the calls chained after it add to that
// type; a Range applies to the Field just before it. The strings are the names scene files use, so
// renaming a C++ member is harmless while changing its string cuts off the data stored under it.
// Within the groups here a base type is registered before the types that name it in Base, and new
// types should keep that order.
void RegisterStationParts(Engine::TypeRegistry& r) {
    r.Component<Resource>("Resource");
    // The pile itself is a serialised field, so a scene can start a station with units already on
    // it.
    r.Component<StackHolder>("StackHolder").Field("Resources", &StackHolder::Resources);
    // All four entries are data. Stations attach their own handlers to the zone in code, as Taker
    // does through Listen, so those handlers need no entry of their own.
    r.Component<ObjectTrigger>("ObjectTrigger")
        .Field("targetTag", &ObjectTrigger::targetTag)
        .Field("TriggerExit", &ObjectTrigger::TriggerExit)
        .Field("TriggerEnter", &ObjectTrigger::TriggerEnter)
        .Field("TriggerStay", &ObjectTrigger::TriggerStay);
    // Both counter methods are listed by name, so scene data can show or hide the counter without
    // code that knows the type.
    r.Component<GiverHelper>("GiverHelper")
        .Field("Canvas", &GiverHelper::Canvas)
        .Method("EnableCounterGUI", &GiverHelper::EnableCounterGUI)
        .Method("DisableCounterGUI", &GiverHelper::DisableCounterGUI);

    // Settings common to all givers are listed once here; the three variants below pull them in
    // through Base and add only what is their own. A field added to Giver therefore belongs in
    // this list, not in theirs.
    r.Component<Giver>("Giver")
        .Field("CollectableType", &Giver::CollectableType)
        .Field("GenerationSpeed", &Giver::GenerationSpeed)
        .Field("ResourceParent", &Giver::ResourceParent)
        .Field("ShowProperties", &Giver::ShowProperties)
        .Field("GenerateOnStart", &Giver::GenerateOnStart)
        .Field("GiverHelper", &Giver::GiverHelper)
        .Field("MaxResourceCount", &Giver::MaxResourceCount)
        .Field("OnCollectedResource", &Giver::OnCollectedResource)
        .Field("_stackHolder", &Giver::_stackHolder)
        .Field("SaveId", &Giver::SaveId)
        .Method("GiveResource", &Giver::GiveResource)
        .Method("ResourceGenerate", &Giver::ResourceGenerate)
        .Validate([](Giver& g, Engine::AuthoringContext& ctx) {
            // The pile, the zone and the counter companion live on the giver's object.
            Engine::SceneObject& o = g.Owner();
            // Missing companions are added rather than reported. Each one is looked up first and
            // MarkChanged is called only after an addition, so a second pass over a complete
            // object adds nothing and leaves it unmarked.
            if (!o.GetComponent<StackHolder>()) {
                // The new pile is stored in the giver's own field at once, so the reference and
                // the component on the object agree.
                g._stackHolder = &o.AddComponent<StackHolder>();
                ctx.MarkChanged();
            }
            // The zone gets no reference stored here, unlike the pile and the counter companion,
            // because no field registered above points to it.
            if (!o.GetComponent<ObjectTrigger>()) {
                o.AddComponent<ObjectTrigger>();
                ctx.MarkChanged();
            }
            if (!o.GetComponent<GiverHelper>()) {
                g.GiverHelper = &o.AddComponent<GiverHelper>();
                ctx.MarkChanged();
            }
        });
    // Each axis count is limited separately to the same constant, taken from the class so that
    // this limit and the code using it cannot drift apart. Zero is allowed on an axis.
    r.Component<GiverWithGrid>("GiverWithGrid")
        .Base<Giver>()
        .Field("Offset", &GiverWithGrid::Offset)
        .Field("xCount", &GiverWithGrid::xCount)
        .Range(0, GiverWithGrid::MaxCountPerAxis)
        .Field("yCount", &GiverWithGrid::yCount)
        .Range(0, GiverWithGrid::MaxCountPerAxis)
        .Field("zCount", &GiverWithGrid::zCount)
        .Range(0, GiverWithGrid::MaxCountPerAxis)
        .Method("GenerateResource", &GiverWithGrid::GenerateResource);
    // The method name is long but must match what scene data calls, letter for letter, and the
    // same holds for the spelling of SpesificPositionsList.
    r.Component<GiverWithSpesificPositions>("GiverWithSpesificPositions")
        .Base<Giver>()
        .Field("SpesificPositionsList", &GiverWithSpesificPositions::SpesificPositionsList)
        .Field("isGeneratingWithResource", &GiverWithSpesificPositions::isGeneratingWithResource)
        .Field("withAnimation", &GiverWithSpesificPositions::withAnimation)
        .Field("AnimateParent", &GiverWithSpesificPositions::AnimateParent)
        .Method("GenerateResourceOnSpesificPositions",
                &GiverWithSpesificPositions::GenerateResourceOnSpesificPositions);
    // This type has its own SpesificPositionsList, separate from the one in
    // GiverWithSpesificPositions: both derive from Giver and neither from the other. A change to
    // how one list is registered does not reach the other.
    r.Component<GiverWithWaitDelay>("GiverWithWaitDelay")
        .Base<Giver>()
        .Field("ResourceSo", &GiverWithWaitDelay::ResourceSo)
        .Field("SpesificPositionsList", &GiverWithWaitDelay::SpesificPositionsList)
        .Field("CountText", &GiverWithWaitDelay::CountText)
        .Field("CircularBar", &GiverWithWaitDelay::CircularBar)
        .Method("ResourceGenerateOnSpesificPositions", &GiverWithWaitDelay::ResourceGenerateOnSpesificPositions)
        .Method("OnPlayerResourceDataChanged", &GiverWithWaitDelay::OnPlayerResourceDataChanged);

    // Only settings and scene references are listed. Running state such as IsConverting and the
    // unit counters stays out, as does the zone reference, because Awake looks up the components
    // and RestorePile rebuilds the pile from the save store.
    r.Component<Taker>("Taker")
        .Field("TakerType", &Taker::TakerType)
        .Field("IsTakerAndGiver", &Taker::IsTakerAndGiver)
        .Field("ConvertingSpeed", &Taker::ConvertingSpeed)
        .Field("Giver", &Taker::Giver)
        .Field("TakerParent", &Taker::TakerParent)
        .Field("TakerPositions", &Taker::TakerPositions)
        .Field("Canvas", &Taker::Canvas)
        .Field("CounterBackgroundImage", &Taker::CounterBackgroundImage)
        .Field("CounterResourceImage", &Taker::CounterResourceImage)
        .Field("CounterText", &Taker::CounterText)
        .Field("ConverterObj", &Taker::ConverterObj)
        .Field("ShowProperties", &Taker::ShowProperties)
        .Field("GizmosColor", &Taker::GizmosColor)
        .Field("gizmosTextOffset", &Taker::gizmosTextOffset)
        .Field("giverAreaPosition", &Taker::giverAreaPosition)
        .Field("gizmosScale", &Taker::gizmosScale)
        .Field("SaveId", &Taker::SaveId)
        .Field("OnTaked", &Taker::OnTaked)
        .Field("OnConverted", &Taker::OnConverted)
        .Method("EnableCounterGUI", &Taker::EnableCounterGUI)
        .Method("DisableCounterGUI", &Taker::DisableCounterGUI)
        .Method("SetCounterText", &Taker::SetCounterText)
        .Method("StartConverting", &Taker::StartConverting)
        .Method("Convert", &Taker::Convert)
        .Validate([](Taker& t, Engine::AuthoringContext& ctx) {
            Engine::SceneObject& o = t.Owner();
            // The new pile is not stored in the taker, since Taker::Awake looks for a StackHolder
            // on its object and keeps the reference itself.
            if (!o.GetComponent<StackHolder>()) {
                o.AddComponent<StackHolder>();
                ctx.MarkChanged();
            }
            // A missing zone is reported, not added. At run time the taker would still accept
            // units, but Subscribe would have nothing to listen to and the counter would stay
            // hidden.
            if (!o.GetComponent<ObjectTrigger>()) ctx.Problem("a Taker needs an ObjectTrigger on its object");
            // Without a giver, Convert stops at its first check and the pile is never used up. A
            // taker that does not convert may leave the field empty.
            if (t.IsTakerAndGiver && !t.Giver) ctx.Problem("a converting Taker needs its Giver");
            // The number of entries is the capacity, so an empty list means a capacity of 0 and
            // IsThereFreeSpace answers false from the start.
            if (t.TakerPositions.empty()) ctx.Problem("a Taker needs at least one entry in TakerPositions");
        });
}

// Adds the fields inherited from ContactSound to a type derived from it, so both contact
// components expose the same names. T must have ContactSound as an accessible, unambiguous and
// non-virtual base, or the casts do not compile.
template <class T>
void ContactFields(Engine::TypeBuilder<T>& b) {
    // The address of an inherited member has the type of a pointer into ContactSound, not into T.
    // The cast turns it into a pointer to a member of T, the class this builder describes.
    b.Field("useTag", static_cast<bool T::*>(&ContactSound::useTag))
        .Field("targetTag", static_cast<std::string T::*>(&ContactSound::targetTag))
        .Field("tagetLayer", static_cast<Engine::LayerMask T::*>(&ContactSound::tagetLayer))
        .Field("sounds", static_cast<Sounds T::*>(&ContactSound::sounds));
}

void RegisterPurchases(Engine::TypeRegistry& r) {
    // Sounds is a plain value held inside the contact components, so it is registered as a Struct
    // and not as a Component. Volume is kept within 0 to 1 and pitch within -3 to 3, negative
    // pitch included.
    r.Struct<Sounds>("Sounds")
        .Field("clip", &Sounds::clip)
        .Field("volume", &Sounds::volume)
        .Range(0, 1)
        .Field("pitch", &Sounds::pitch)
        .Range(-3, 3);
    // The builder gets a name because ContactFields takes it by non-const reference, which a
    // temporary could not bind to.
    auto trigger = r.Component<TriggerEvents>("TriggerEvents");
    ContactFields(trigger);
    auto collision = r.Component<CollisionEvents>("CollisionEvents");
    ContactFields(collision);
    // The contact fields arrive through TriggerEvents, so only the two additional ones are listed.
    r.Component<DoorTrigger>("DoorTrigger")
        .Base<TriggerEvents>()
        .Field("sendMe", &DoorTrigger::sendMe)
        .Field("MyObject", &DoorTrigger::MyObject);
    // Nothing is added to the collision fields, but the type still needs its own entry so that
    // scene files can name it.
    r.Component<PatchUnlocker>("PatchUnlocker").Base<CollisionEvents>();

    // The price may be 0 and at most 1000000. No Validate step is attached, so a spot with unset
    // references gets no message from this registration.
    r.Component<PurchasableItem>("PurchasableItem")
        .Field("TargetTag", &PurchasableItem::TargetTag)
        .Field("PurchasableType", &PurchasableItem::PurchasableType)
        .Field("Price", &PurchasableItem::Price)
        .Range(0, 1000000)
        .Field("ShowMeshOnStart", &PurchasableItem::ShowMeshOnStart)
        .Field("SaleMaterial", &PurchasableItem::SaleMaterial)
        .Field("PurchasedMaterial", &PurchasableItem::PurchasedMaterial)
        .Field("Mesh", &PurchasableItem::Mesh)
        .Field("TextPrefix", &PurchasableItem::TextPrefix)
        .Field("TextSuffix", &PurchasableItem::TextSuffix)
        .Field("Text", &PurchasableItem::Text)
        .Field("ResourceImage", &PurchasableItem::ResourceImage)
        .Field("SaleLook", &PurchasableItem::SaleLook)
        .Field("PriceTag", &PurchasableItem::PriceTag)
        .Field("OnStayEvent", &PurchasableItem::OnStayEvent)
        .Field("OnPurchasedEvent", &PurchasableItem::OnPurchasedEvent)
        .Field("OnPurchasedFeedback", &PurchasableItem::OnPurchasedFeedback)
        .Field("SaveId", &PurchasableItem::SaveId)
        .Method("OnPurchased", &PurchasableItem::OnPurchased)
        .Method("UpdateText", &PurchasableItem::UpdateText)
        .Method("DecreasePrice", &PurchasableItem::DecreasePrice);
}

void RegisterTrees(Engine::TypeRegistry& r) {
    // The _mesh entry has a setter as its third argument: a value read for it goes through SetMesh
    // instead of straight into MeshRef, so whatever SetMesh does also happens on loading. Keep the
    // setter if the field is renamed. KeepClearRadius is limited to 0 to 20.
    r.Component<TreeHealth>("TreeHealth")
        .Field("collectableType", &TreeHealth::collectableType)
        .Field("maxHealth", &TreeHealth::maxHealth)
        .Field("currentHealth", &TreeHealth::currentHealth)
        .Field("resourceAmount", &TreeHealth::resourceAmount)
        .Field("_mesh", &TreeHealth::MeshRef,
               [](TreeHealth& t, Engine::Ref<Engine::SceneObject> m) { t.SetMesh(m.Get()); })
        .Field("OnDamage", &TreeHealth::OnDamage)
        .Field("OnDeath", &TreeHealth::OnDeath)
        .Field("OnRespawn", &TreeHealth::OnRespawn)
        .Field("regenerateTime", &TreeHealth::regenerateTime)
        .Field("RegenerateSuccessful", &TreeHealth::RegenerateSuccessful)
        .Field("KeepClearRadius", &TreeHealth::KeepClearRadius)
        .Range(0, 20)
        .Method("Dead", &TreeHealth::Dead)
        .Method("Respawn", &TreeHealth::Respawn)
        .Method("StartRegeneration", &TreeHealth::StartRegeneration)
        .Method("WaitInvoke", &TreeHealth::WaitInvoke)
        .Method("Init", &TreeHealth::Init)
        .Method("RegenerateStart", &TreeHealth::RegenerateStart);
    // FindTargets is wrapped in a lambda so that it can be registered as a call without arguments
    // or result, whatever the member itself takes by default or returns. Only AttackRange is
    // bounded, from 0 to 1000.
    r.Component<PlayerAttack>("PlayerAttack")
        .Field("AttackMask", &PlayerAttack::AttackMask)
        .Field("AttackRange", &PlayerAttack::AttackRange)
        .Range(0, 1000)
        .Field("AttackDelay", &PlayerAttack::AttackDelay)
        .Field("Damage", &PlayerAttack::Damage)
        .Field("HarvestUpgrade", &PlayerAttack::HarvestUpgrade)
        .Method("FindTargets", [](PlayerAttack& a) { a.FindTargets(); });
    // None of the shake settings has a Range, so their values are taken as written. StartFX and
    // Tween are both reachable by name.
    r.Component<OnResourceHit>("OnResourceHit")
        .Field("duration", &OnResourceHit::duration)
        .Field("strength", &OnResourceHit::strength)
        .Field("vibration", &OnResourceHit::vibration)
        .Field("randomness", &OnResourceHit::randomness)
        .Field("fadeOut", &OnResourceHit::fadeOut)
        .Field("useVibration", &OnResourceHit::useVibration)
        .Method("StartFX", &OnResourceHit::StartFX)
        .Method("Tween", &OnResourceHit::Tween);
    r.Component<OnRegenerate>("OnRegenerate")
        .Field("tweenTime", &OnRegenerate::tweenTime)
        .Field("_easeType", &OnRegenerate::_easeType)
        .Method("Tween", &OnRegenerate::Tween);
    // This type exposes data only; no method of it can be called by name from a scene.
    r.Component<CollectableItem>("CollectableItem")
        .Field("Mesh", &CollectableItem::Mesh)
        .Field("targetTag", &CollectableItem::targetTag)
        .Field("collectableType", &CollectableItem::collectableType);
}

}  // namespace

// The single entry point of the area. The three helpers above are local to this file, so a new
// station type is added to one of them and needs no change in the callers.
void RegisterStationsTypes(Engine::TypeRegistry& registry) {
    RegisterStationParts(registry);
    RegisterPurchases(registry);
    RegisterTrees(registry);
}
