/*
 * Receives units in two steps, an announcement when one sets off and an arrival that puts it on
 * the pile, and optionally feeds them to a giver on a repeating timer. Pile and announced units
 * together count against capacity and are what gets saved, so each change to either is followed by
 * a save. IsConverting is true from the first timer until a conversion finds no unit or no room; a
 * new arrival, a restored pile or the giver handing out a unit starts it again. Awake must find
 * the components before OnEnable subscribes and Start restores.
 */
#include "gameplay/stations/Taker.h"

#include <algorithm>
#include <string>

#include "gameplay/records/PlayEvents.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/CounterDisplay.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/Resource.h"
#include "gameplay/stations/StackHolder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float ShakeSeconds = 0.5f;
constexpr float ShakeDegrees = 90.0f;
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90.0f;
constexpr const char* PileField = "TakerPile";
// Units beyond the slots a save may put back (a unit arriving past the last slot is accepted).
constexpr int StoredBeyondSlots = 16;
}  // namespace

void Taker::InitializeResource() {
    _playerHelper = GetWorld().FindFirst<PlayerHelper>(true);
    PlayerHelper* helper = _playerHelper.Get();
    ResourceSo = helper ? helper->ReturnResourceSo(TakerType) : nullptr;
    if (!helper) Engine::Log::Error("A taker finds no PlayerHelper in the scene", &Owner());
    if (auto* image = CounterResourceImage.Get(); image && ResourceSo) image->SetSprite(ResourceSo->Icon.Get());
}

void Taker::Awake() {
    InitializeResource();
    ObjectTrigger = Owner().GetComponent<::ObjectTrigger>();
    _stackHolder = Owner().GetComponent<StackHolder>();
    if (!_stackHolder) _stackHolder = &Owner().AddComponent<StackHolder>();
    if (ConverterObj) {
        // Recorded before any shake has turned the converter, so later shakes have a level
        // rotation to return to.
        _converterRest = ConverterObj->GetTransform().LocalRotation();
        _restKnown = true;
    }
}

void Taker::Subscribe(bool on) {
    ::ObjectTrigger* zone = ObjectTrigger.Get();
    if (on && !zone && !_reportedNoZone) {
        _reportedNoZone = true;
        Engine::Log::Error("A taker has no ObjectTrigger on its object: its counter never shows", &Owner());
    }
    // Listening is switched only on a real change, so repeated calls do not register the handlers
    // twice.
    if (zone && on != _subscribed) {
        _subscribed = on;
        zone->Listen(this, &Taker::TriggerEnter, &Taker::TriggerStay, &Taker::TriggerExit, on);
    }
    // The giver subscribed to is remembered separately because the Giver field may since point
    // elsewhere. Dropping the old one first also prevents a double subscription.
    if (::Giver* old = _subscribedGiver.Get()) old->OnUnitGivenOut.Unsubscribe(this, &Taker::OnGiverGaveUnit);
    _subscribedGiver.Reset();
    if (on && Giver) {
        Giver->OnUnitGivenOut.Subscribe(this, &Taker::OnGiverGaveUnit);
        _subscribedGiver = Giver;
    }
}

void Taker::OnEnable() { Subscribe(true); }

void Taker::OnDisable() { Subscribe(false); }

// The pile is restored before the text is set, so the counter opens with the restored number.
void Taker::Start() {
    DisableCounterGUI();
    RestorePile();
    SetCounterText();
}

void Taker::RestorePile() {
    if (!_progress.Bound()) return;
    _progress.Key(PileField, _keyText);  // sized now: saving a change never allocates
    const int stored = _progress.Store->LoadInt(_keyText, 0);
    // A negative value becomes 0 and an excessive one is cut: with 4 slots, a stored 50 gives 4 +
    // 16 = 20 units.
    const int wanted = std::clamp(stored, 0, MaxTakerCount() + StoredBeyondSlots);
    while (PileCount() < wanted) {
        // Units are placed directly, not through GetResourceAction, so OnTaked and UnitTaken are
        // not raised again for units taken earlier. The break prevents an endless loop when there
        // is no pile.
        if (!PutUnitOnPile()) break;
    }
    SavePile();
    if (IsTakerAndGiver && PileCount() > 0) StartConverting();
}

void Taker::SavePile() {
    if (!_progress.Bound()) return;
    _progress.Store->SaveInt(_progress.Key(PileField, _keyText), PileCount() + _incoming);
}

void Taker::ForgetProgress() {
    if (!_progress.Bound()) return;
    _progress.Store->DeleteKey(_progress.Key(PileField));
    _progress = {};
}

int Taker::PileCount() const {
    const StackHolder* pile = _stackHolder.Get();
    return pile ? pile->ResourceCount() : 0;
}

bool Taker::IsThereFreeSpace() { return PileCount() + _incoming < MaxTakerCount(); }

// With 4 slots, 2 units on the pile and 1 on its way, 1 place is free. With 5 on the pile the
// difference is negative and the answer is 0.
int Taker::GetFreeResourceAmount() { return std::max(0, MaxTakerCount() - PileCount() - _incoming); }

Engine::Vector3 Taker::GetFreePoint() { return ReturnTargetTakerPosition(); }

Engine::Vector3 Taker::ReturnTargetTakerPosition() const {
    if (TakerPositions.empty()) return GetTransform().Position();
    // The count is the index of the next slot: with 4 slots, 2 units give index 2, the third slot,
    // and 6 units give index 3, the last.
    const int slot = std::clamp(PileCount(), 0, MaxTakerCount() - 1);
    const Engine::Transform* t = TakerPositions[static_cast<size_t>(slot)].Get();
    return t ? t->Position() : GetTransform().Position();
}

bool Taker::HandOutUnit(Engine::Vector3& from) {
    StackHolder* pile = _stackHolder.Get();
    Resource* unit = pile ? pile->ReturnLastResource() : nullptr;
    if (!unit) return false;
    // Read before the removal, which destroys the unit's object.
    from = unit->GetTransform().Position();
    pile->RemoveResourceFromHolder(unit);
    PlayEvents::UnitUsed().Invoke(*this, TakerType);  // sold
    SavePile();
    SetCounterText();
    return true;
}

void Taker::EnableCounterGUI() { Stations::ShowCounter(Canvas.Get()); }

void Taker::DisableCounterGUI() { Stations::HideCounter(Canvas.Get()); }

void Taker::SetCounterText() {
    if (auto* text = CounterText.Get())
        text->SetText(std::to_string(PileCount()) + "/" + std::to_string(MaxTakerCount()));
}

void Taker::TriggerEnter() { EnableCounterGUI(); }

void Taker::TriggerExit() { DisableCounterGUI(); }

void Taker::OnUnitIncoming() {
    ++_incoming;
    SavePile();
    PlayEvents::UnitSent().Invoke(*this, TakerType);
}

void Taker::OnTakedResource() {
    // The unit moves from announced to piled, so the saved sum stays the same. The test keeps the
    // count from going negative when an arrival was never announced.
    if (_incoming > 0) --_incoming;
    GetResourceAction();
}

void Taker::GetResourceAction() {
    if (!PutUnitOnPile()) return;
    SavePile();
    PlayEvents::UnitTaken().Invoke(*this, TakerType);
    OnTaked.Invoke();
    SetCounterText();
    if (IsTakerAndGiver) StartConverting();
}

Resource* Taker::PutUnitOnPile() {
    StackHolder* pile = _stackHolder.Get();
    if (!pile) return nullptr;
    // Taken before the unit joins the pile, while the count still points at the next slot.
    const Engine::Vector3 at = ReturnTargetTakerPosition();
    Engine::Transform* parent = TakerParent.Get() ? TakerParent.Get() : &GetTransform();
    Resource* prefab = ResourceSo ? ResourceSo->ResourcePrefab.Get() : nullptr;
    Resource* unit = nullptr;
    if (prefab) {
        Engine::SceneObject& copy = GetWorld().Instantiate(prefab->Owner(), at, Engine::Quaternion::Identity(), parent);
        unit = copy.GetComponent<Resource>();
    }
    if (!unit) {
        // A kind without a unit template still needs a unit on the pile to be counted and converted.
        Engine::SceneObject& bare = Owner().CreateChild("Unit");
        bare.GetTransform().SetParent(parent, false);
        bare.GetTransform().SetPosition(at);
        unit = &bare.AddComponent<Resource>();
    }
    pile->AddResourceToHolder(unit);
    return unit;
}

void Taker::StartConverting() {
    // One timer chain at a time: a unit arriving during conversion just waits its turn on the
    // pile.
    if (IsConverting) return;
    IsConverting = true;
    _pendingConvert = Engine::Tweens::DelayedCall(
                          ConvertingSpeed, [this] { Convert(); }, /*realTime=*/true)
                          .SetOwner(*this);
}

void Taker::ShakeConverter() {
    Engine::SceneObject* converter = ConverterObj.Get();
    if (!converter) return;
    Engine::Transform& t = converter->GetTransform();
    // Covers a converter assigned after Awake; its rotation is read before the first shake.
    if (!_restKnown) {
        _converterRest = t.LocalRotation();
        _restKnown = true;
    }
    // A shake still running is cut short: back to rest first, so the next one starts level.
    Engine::Tweens::Kill(t);
    t.SetLocalRotation(_converterRest);
    const Engine::Quaternion rest = _converterRest;
    Engine::Ref<Engine::Transform> target(&t);
    Engine::Tweens::ShakeRotation(t, ShakeSeconds, Engine::Vector3{ShakeDegrees, ShakeDegrees, ShakeDegrees},
                                  ShakeVibrato, ShakeRandomness, true)
        .OnComplete([target, rest] {
            if (Engine::Transform* tr = target.Get()) tr->SetLocalRotation(rest);
        });
}

void Taker::Convert() {
    StackHolder* pile = _stackHolder.Get();
    ::Giver* giver = Giver.Get();
    // Done before HasRoom is asked, so the answer does not depend on which station was set up
    // first.
    if (giver) giver->EnsureInitialized();
    if (!pile || pile->ResourceCount() <= 0 || !giver || !giver->HasRoom()) {
        // Ends the chain. With 3 units, a speed of 1 and room throughout, units leave at 1, 2 and
        // 3 seconds, and the call at 4 seconds finds the pile empty and stops here.
        IsConverting = false;
        SetCounterText();
        return;
    }
    Resource* unit = pile->ReturnLastResource();
    pile->DetachResource(unit);  // off the pile now: never converted twice
    SavePile();
    SetCounterText();
    ShakeConverter();
    ++_inFlight;
    // The flight may outlast the taker or the unit, so the callback holds references it can test
    // instead of raw pointers.
    Engine::Ref<Taker> self(this);
    Engine::Ref<Engine::SceneObject> object(&unit->Owner());
    const Engine::Vector3 into = ConverterObj ? ConverterObj->GetTransform().Position() : GetTransform().Position();
    Engine::Tweens::Move(unit->GetTransform(), into, FlightSeconds).OnComplete([self, object] {
        if (Taker* taker = self.Get()) {
            --taker->_inFlight;
            ++taker->_converted;
        }
        if (Engine::SceneObject* o = object.Get()) o->Destroy();
    });
    PlayEvents::UnitUsed().Invoke(*this, TakerType);
    OnConverted.Invoke();
    // IsConverting stays true between steps, so a listener of OnConverted that calls
    // StartConverting cannot start a second chain.
    _pendingConvert = Engine::Tweens::DelayedCall(
                          ConvertingSpeed, [this] { Convert(); }, /*realTime=*/true)
                          .SetOwner(*this);
}

void Taker::OnGiverGaveUnit() {
    // The giver has room again: units waiting here convert without a new arrival.
    if (IsTakerAndGiver && !IsConverting && PileCount() > 0) StartConverting();
}
