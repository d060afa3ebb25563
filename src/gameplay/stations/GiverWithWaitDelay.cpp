/*
 * Makes units in answer to the player's waiting: entering the zone arms StartGiving, Update
 * advances the ring, and a full ring makes one unit for a following stay to hand over. Each pickup
 * can arm it again, while leaving the zone disarms it and discards the time waited. The limit is
 * checked against the level of a resource asset, not against this pile.
 */
#include "gameplay/stations/GiverWithWaitDelay.h"

#include <string>

#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/GiverHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Scalar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The asset set on the giver wins over the kind's own. When neither is found, Held reports 0 and
// the limit never stops the giving.
Gameplay::Base::ResourceSo* GiverWithWaitDelay::Limiter() {
    if (auto* so = ResourceSo.Get()) return so;
    PlayerHelper* helper = _playerHelper.Get();
    return helper ? helper->ReturnResourceSo(CollectableType) : nullptr;
}

int GiverWithWaitDelay::Held() {
    auto* so = Limiter();
    return so ? so->Level() : 0;
}

void GiverWithWaitDelay::SetFill(float fill) {
    if (auto* bar = CircularBar.Get()) bar->SetFillAmount(fill);
}

void GiverWithWaitDelay::InitializeGiver() {
    MaxResourceCount = static_cast<int>(SpesificPositionsList.size());
    OnPlayerResourceDataChanged();
    SetFill(0.0f);
    if (auto* helper = GiverHelper.Get()) helper->DisableCounterGUI();
}

void GiverWithWaitDelay::OnPlayerResourceDataChanged() {
    if (auto* text = CountText.Get()) text->SetText(std::to_string(Held()) + "/" + std::to_string(HoldLimit));
}

void GiverWithWaitDelay::OnEnter() {
    OnPlayerResourceDataChanged();
    if (auto* helper = GiverHelper.Get()) helper->EnableCounterGUI();
    // With a HoldLimit of 5, a player holding 4 still arms the ring and one holding 5 does not.
    if (Held() <= HoldLimit - 1) StartGiving = true;
}

void GiverWithWaitDelay::OnExit() {
    OnPlayerResourceDataChanged();
    if (auto* helper = GiverHelper.Get()) helper->DisableCounterGUI();
    StartGiving = false;
    CurrentGenerationTime = 0.0f;
    SetFill(0.0f);
}

void GiverWithWaitDelay::OnResourceCollected() {
    OnPlayerResourceDataChanged();
    // Type3Giver disarms when it makes a unit at a count of 4; if the count is still 4 or less
    // after the pickup, giving goes on.
    if (Held() <= HoldLimit - 1) StartGiving = true;
}

void GiverWithWaitDelay::Update() { Type3Giver(); }

void GiverWithWaitDelay::Type3Giver() {
    // A unit left on the pile pauses the ring, so the next wait begins only after it has been
    // taken.
    if (!StartGiving || PileCount() > 0) return;
    CurrentGenerationTime += FillPerSecond * GetWorld().GetTime().DeltaTime();
    // A GenerationSpeed of 3 takes 5 s to fill; after 2 s the time is 1.2 and the ring shows 0.4.
    // Zero or less counts as done, which also keeps the division below from using it.
    const bool done = GenerationSpeed <= 0.0f || CurrentGenerationTime >= GenerationSpeed;
    SetFill(done ? 1.0f : Engine::Clamp01(CurrentGenerationTime / GenerationSpeed));
    if (!done) return;
    // The unit made while the player holds 4 is the last one.
    if (Held() >= HoldLimit - 1) StartGiving = false;
    CurrentGenerationTime = 0.0f;
    ResourceGenerate();
}

void GiverWithWaitDelay::ResourceGenerate() {
    EnsureInitialized();
    ResourceGenerateOnSpesificPositions();
}

void GiverWithWaitDelay::PlaceRestoredUnit() {
    // The units all stand on the first marker; the length of the list only sets the capacity.
    if (PileCount() >= MaxResourceCount || SpesificPositionsList.empty()) return;
    const Engine::Transform* marker = SpesificPositionsList.front().Get();
    MakeUnit(marker ? marker->Position() : GetTransform().Position(), false);
}

void GiverWithWaitDelay::ResourceGenerateOnSpesificPositions() {
    if (PileCount() >= MaxResourceCount || SpesificPositionsList.empty()) return;
    const Engine::Transform* marker = SpesificPositionsList.front().Get();
    MakeUnit(marker ? marker->Position() : GetTransform().Position());
    _isGenerationCompleted = true;
    OnPlayerResourceDataChanged();
}
