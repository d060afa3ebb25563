#pragma once
// A giver whose units stand on a grid: rows of xCount along +x, zCount rows stepping back along
// -z, yCount layers upwards. It fills one unit per GenerationSpeed real seconds once asked to
// generate, and refills only after the player has taken the last unit.
#include <vector>

#include "gameplay/stations/Giver.h"

class GiverWithGrid : public Giver {
public:
    // The designer's range of each count; content outside it is reported by the content check and
    // clamped in play (a grid of 10^6 x 10^6 x 10^6 would ask for gigabytes).
    static constexpr int MaxCountPerAxis = 64;
    // Spacing: x between columns, y between layers, z between rows.
    Engine::Vector3 Offset{1, 1, 1};
    int xCount = 1;
    int yCount = 1;
    int zCount = 1;

    void InitializeGiver() override;
    void OnResourceCollected() override;
    void ResourceGenerate() override;
    void PlaceRestoredUnit() override;

    // The next grid position (local to ResourceParent) of the layout walk.
    Engine::Vector3 ReturnResourcePosition();
    // Makes one unit on the next free grid place and schedules the next one.
    void GenerateResource();
    const std::vector<Engine::Vector3>& Positions() const { return _posList; }

private:
    int _walked = 0;
    std::vector<Engine::Vector3> _posList;
};
