/*
 * Computes the grid places once, then uses the pile count as the index of the next place to fill.
 * GenerateResource makes a unit and schedules itself until the pile is full; OnResourceCollected
 * starts a new chain when a completed pile has been emptied. Restoring uses the same places but
 * schedules nothing.
 */
#include "gameplay/stations/GiverWithGrid.h"

#include <algorithm>
#include <string>

#include "gameplay/stations/Resource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void GiverWithGrid::InitializeGiver() {
    const int x = std::clamp(xCount, 0, MaxCountPerAxis), y = std::clamp(yCount, 0, MaxCountPerAxis),
              z = std::clamp(zCount, 0, MaxCountPerAxis);
    if (x != xCount || y != yCount || z != zCount) {
        Engine::Log::Warning("GiverWithGrid: counts " + std::to_string(xCount) + " x " + std::to_string(yCount) +
                                 " x " + std::to_string(zCount) + " are outside 0 to " +
                                 std::to_string(MaxCountPerAxis) + "; playing " + std::to_string(x) + " x " +
                                 std::to_string(y) + " x " + std::to_string(z),
                             &Owner());
    }
    MaxResourceCount = x * y * z;  // at most 64^3: no overflow
    _posList.clear();
    _walked = 0;
    for (int i = 0; i < MaxResourceCount; ++i) _posList.push_back(ReturnResourcePosition());
}

// With xCount 3, zCount 2 and an Offset of 1 on each axis, place 4 is column 1, row 1, layer 0,
// giving (1, 0, -1), and place 7 is column 1, row 0, layer 1, giving (1, 1, 0).
Engine::Vector3 GiverWithGrid::ReturnResourcePosition() {
    // Place i: column i mod xCount, row (i / xCount) mod zCount, layer i / (xCount zCount).
    const int x = std::clamp(xCount, 1, MaxCountPerAxis), z = std::clamp(zCount, 1, MaxCountPerAxis);
    const int i = _walked++;
    const int column = i % x;
    const int row = (i / x) % z;
    const int layer = i / (x * z);
    return {Offset.x * static_cast<float>(column), Offset.y * static_cast<float>(layer),
            -Offset.z * static_cast<float>(row)};
}

void GiverWithGrid::ResourceGenerate() {
    // Before InitializeGiver the capacity is 0, so a call that arrives ahead of Start would take
    // the pile for full.
    EnsureInitialized();
    if (HasPendingGeneration()) return;  // the running chain goes on
    GenerateResource();
}

void GiverWithGrid::GenerateResource() {
    const int c = PileCount();
    if (c >= MaxResourceCount) {
        _isGenerationCompleted = true;
        return;
    }
    _isGenerationCompleted = false;
    // Units leave from the top, so with c units on the pile places 0 to c - 1 are taken and place
    // c is free.
    const Engine::Vector3 world = UnitParent().TransformPoint(_posList[static_cast<size_t>(c)]);
    if (Resource* unit = MakeUnit(world)) unit->GetTransform().SetLocalPosition(_posList[static_cast<size_t>(c)]);
    // If MakeUnit failed, the count has not grown and the chain tries the same place again after
    // the delay.
    if (PileCount() < MaxResourceCount) {
        ScheduleGeneration(&GiverWithGrid::GenerateResource);
    } else {
        _isGenerationCompleted = true;
    }
}

void GiverWithGrid::PlaceRestoredUnit() {
    const int c = PileCount();
    if (c >= MaxResourceCount || c >= static_cast<int>(_posList.size())) return;
    const Engine::Vector3 local = _posList[static_cast<size_t>(c)];
    if (Resource* unit = MakeUnit(UnitParent().TransformPoint(local), false))
        unit->GetTransform().SetLocalPosition(local);
    // A pile restored to capacity counts as completed, so emptying it starts a refill although no
    // chain ran.
    _isGenerationCompleted = PileCount() >= MaxResourceCount;
}

void GiverWithGrid::OnResourceCollected() {
    if (_isGenerationCompleted && PileCount() <= 0) ResourceGenerate();
}
