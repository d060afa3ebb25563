/*
 * Fills the markers in list order, with the pile count choosing the next one. In timed mode each
 * unit schedules its successor until the list is full, and emptying the full pile starts over; in
 * the other mode each unit needs its own call.
 */
#include "gameplay/stations/GiverWithSpesificPositions.h"

#include "gameplay/stations/Resource.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float ArrivalSeconds = 0.5f;
}

void GiverWithSpesificPositions::InitializeGiver() {
    MaxResourceCount = static_cast<int>(SpesificPositionsList.size());
}

void GiverWithSpesificPositions::ResourceGenerate() {
    EnsureInitialized();
    if (isGeneratingWithResource) {
        GenerateResourceOnSpesificPositions();  // one call, one unit
        return;
    }
    if (HasPendingGeneration()) return;
    GenerateResourceOnSpesificPositions();
}

void GiverWithSpesificPositions::GenerateResourceOnSpesificPositions() {
    const int c = PileCount();
    if (c >= MaxResourceCount) return;
    _isGenerationCompleted = false;
    const Engine::Transform* marker = SpesificPositionsList[static_cast<size_t>(c)].Get();
    // An unset marker still counts towards the capacity; its unit goes to the giver's own
    // position.
    const Engine::Vector3 target = marker ? marker->Position() : GetTransform().Position();
    const Engine::Transform* from = AnimateParent.Get();
    if (withAnimation && from) {
        if (Resource* unit = MakeUnit(from->Position())) {
            // The unit is on the pile before its flight ends, so the next call already picks the
            // next marker.
            Engine::Tweens::Move(unit->GetTransform(), target, ArrivalSeconds);
        }
    } else {
        MakeUnit(target);
    }
    if (PileCount() >= MaxResourceCount) {
        _isGenerationCompleted = true;
    } else if (!isGeneratingWithResource) {
        // With 3 markers, a GenerationSpeed of 2 and no pickups, units appear at 0, 2 and 4 s, and
        // the third marks completion instead of scheduling.
        ScheduleGeneration(&GiverWithSpesificPositions::GenerateResourceOnSpesificPositions);
    }
}

void GiverWithSpesificPositions::PlaceRestoredUnit() {
    const int c = PileCount();
    if (c >= MaxResourceCount) return;
    const Engine::Transform* marker = SpesificPositionsList[static_cast<size_t>(c)].Get();
    MakeUnit(marker ? marker->Position() : GetTransform().Position(), false);
    _isGenerationCompleted = PileCount() >= MaxResourceCount;
}

void GiverWithSpesificPositions::OnResourceCollected() {
    if (_isGenerationCompleted && !isGeneratingWithResource && PileCount() <= 0) ResourceGenerate();
}
