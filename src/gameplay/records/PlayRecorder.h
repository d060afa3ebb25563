#pragma once
// Follows a play through the game's events (PlayEvents, the balance's change, the carried counts'
// and the upgrades' changes) and keeps one LevelRecord per level begun: money and counts over
// time, each station's units made, handed out, taken and used, the time carriers waited there,
// and the purchases. It reads the scene only when a level starts (to find the counts and the
// upgrades) and when a record closes (what is left on the piles); between those, only events.
#include <map>
#include <vector>

#include "gameplay/records/PlayRecord.h"
#include "platform/core/Event.h"

namespace Engine {
class Component;
class SceneObject;
class World;
}  // namespace Engine
class LevelManager;

class PlayRecorder {
public:
    // Money and count series keep at most one point per this many seconds.
    static constexpr double SampleSeconds = 0.5;

    // Starts following `world` (its scene loaded, its first frame not yet run).
    explicit PlayRecorder(Engine::World& world);
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // Every level begun so far; the last one stays open until it is completed, another level
    // starts, or Close is called.
    const std::vector<LevelRecord>& Levels() const { return _levels; }
    bool LevelOpen() const { return _open; }
    // Closes the open record as it stands now (a run stopped before the level was done).
    void Close();

private:
    // A station's zone as it stands: carriers inside, and whether one waits for an empty pile.
    struct ZoneState {
        int Inside = 0;
        double EnteredAt = 0.0;
        const Engine::Component* Giver = nullptr;  // the giver on the zone's object, if any
        bool Waiting = false;
        double WaitingSince = 0.0;
    };

    double Now() const;
    void Begin(const LevelManager& levels);
    void Finish(bool completed);
    void WatchCounts();
    // The record of the station `c` belongs to (made on first sight).
    size_t StationOf(const Engine::Component& c, int kind);
    CarrierRecord& CarrierOf(const Engine::Component& carrier);
    // Starts or ends a wait at the station after its zone or its pile changed.
    void UpdateWait(size_t station, double now);
    void Sample(std::vector<TimedValue>& series, double value);

    Engine::World& _world;
    std::vector<Engine::Connection> _connections;
    std::vector<Engine::Connection> _countConnections;
    std::vector<LevelRecord> _levels;
    bool _open = false;
    double _startTime = 0.0;
    const Engine::SceneObject* _levelObject = nullptr;
    // Per open level: component -> station record, zone states per record, first hits of
    // harvestables not yet felled, upgrades' known levels.
    std::map<const Engine::Component*, size_t> _stationOf;
    std::vector<ZoneState> _zones;
    std::map<const Engine::Component*, double> _firstHit;
    std::map<const void*, int> _upgradeLevels;
};
