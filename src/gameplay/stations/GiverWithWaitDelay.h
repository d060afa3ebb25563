#pragma once
// A giver that fills a ring while the player waits in its zone, then makes one unit on its first
// marker; it stops once the player holds 5 of the kind (shown as "n/5"). The ring fills by
// 0.6 x the frame's game time (0.01 per frame at 60 fps) towards GenerationSpeed; a speed of 0 or
// less fills at once.
#include <vector>

#include "gameplay/stations/Giver.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Gameplay::Base {
class ResourceSo;
}

class GiverWithWaitDelay : public Giver {
public:
    static constexpr int HoldLimit = 5;
    static constexpr float FillPerSecond = 0.6f;

    // Whose count limits this giver; the collectable kind's asset when unset.
    Engine::Ref<Gameplay::Base::ResourceSo> ResourceSo;
    std::vector<Engine::Ref<Engine::Transform>> SpesificPositionsList;
    Engine::Ref<Engine::Text> CountText;
    // A radially filled image.
    Engine::Ref<Engine::Image> CircularBar;

    void InitializeGiver() override;
    void OnEnter() override;
    void OnExit() override;
    void OnResourceCollected() override;
    void ResourceGenerate() override;
    void PlaceRestoredUnit() override;
    void Update() override;

    void Type3Giver();
    void ResourceGenerateOnSpesificPositions();
    void OnPlayerResourceDataChanged();

    bool IsGiving() const { return StartGiving; }
    float WaitedTime() const { return CurrentGenerationTime; }

protected:
    bool StartGiving = false;
    float CurrentGenerationTime = 0.0f;

private:
    Gameplay::Base::ResourceSo* Limiter();
    int Held();
    void SetFill(float fill);
};
