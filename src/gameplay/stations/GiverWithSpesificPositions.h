#pragma once
// A giver whose units stand on designer-placed markers (one per unit of capacity). Either it
// fills on a timer (one unit per GenerationSpeed real seconds, refilling once emptied), or, with
// isGeneratingWithResource, every ResourceGenerate call makes exactly one unit (the mode of a
// giver fed by a converter).
#include <vector>

#include "gameplay/stations/Giver.h"

class GiverWithSpesificPositions : public Giver {
public:
    std::vector<Engine::Ref<Engine::Transform>> SpesificPositionsList;
    bool isGeneratingWithResource = false;
    // New units fly (0.5 s) from AnimateParent to their marker.
    bool withAnimation = false;
    Engine::Ref<Engine::Transform> AnimateParent;

    void InitializeGiver() override;
    void OnResourceCollected() override;
    void ResourceGenerate() override;
    void PlaceRestoredUnit() override;
    void GenerateResourceOnSpesificPositions();
};
