#pragma once
// A player bot: each frame it looks at the level as a player sees it (the stations and what they
// hold, the purchase spots and their prices, the trees, the tiles still to paint, the carried
// counts) and returns the joystick axes a thumb would give. It works through the level's purchase
// spots in their order, then the floor, then walks into the building to the next level.
//
// Coins buy what makes it faster: it hires a helper as soon as it can pay one, buys the helper's
// upgrades when their pad is a short walk away, and picks up the coins customers paid. It serves
// customers with units it carries that neither the next purchase spot nor the floor waits for
// (gathering units for them measured slower: customers come at their own pace), and leaves a
// wood pile a hired helper works to the helper (standing there too only halves what each gets).
//
// To get a kind it takes units lying on a giver, fells trees and rocks, waits on a wait-delay
// giver, or feeds the converter that makes the kind with the kind it takes (recursively). What it
// decided is kept (an intent) until it is fulfilled, impossible or too old, so the bot does not
// dither between two equal choices. It reads only public read-outs of components and keeps no
// random state: the same world gives the same axes.
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/resources/ResourceType.h"
#include "platform/core/Object.h"
#include "platform/core/SmallBlocks.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Component;
class SceneObject;
class World;
}  // namespace Engine
class CoinPile;
class Giver;
class HelperSpot;
class HelperUpgradePad;
class LevelExit;
class LevelManager;
class PlayerCollectable;
class PlayerHelper;
class PurchasableItem;
class SalesCounter;
class Taker;
class Tile;
class TreeHealth;

class PlayerBot {
public:
    enum class Action { None, Harvest, Collect, Wait, Deliver, Paint, Exit, Pickup, Hire, Upgrade };

    // The joystick axes for this frame (each in [-1, 1]; zero when standing).
    Engine::Vector2 Think(Engine::World& world);

    // True when the last Think found a player and a level to play.
    bool Playing() const { return _playing; }
    Action CurrentAction() const { return _intent.What; }
    // A short line for logs and the overlay ("Deliver Type2 to QuarrySpot").
    std::string Describe() const;

    // What one of the view's lists was built from: the level and the world's registry version.
    struct ListStamp {
        const Engine::SceneObject* Level = nullptr;
        uint64_t Version = 0;
    };

private:
    struct Intent {
        Action What = Action::None;
        Engine::Ref<Engine::Component> Station;  // the tree, giver, taker, spot or exit
        ResourceType Kind = ResourceType::Type0;
        int Want = 0;            // carried units of Kind that end the intent (gathering)
        int64_t Since = 0;       // frame it was taken
        int64_t ArrivedAt = -1;  // first frame at the station
    };
    // What the bot sees this frame. Kept between frames so its lists keep their storage: a frame
    // of play allocates nothing.
    struct View {
        int64_t Frame = 0;
        Engine::Vector3 Me{};
        PlayerCollectable* Carry = nullptr;
        PlayerHelper* Helper = nullptr;
        int Cap = 18;
        Engine::PooledVector<TreeHealth*> Trees;
        Engine::PooledVector<Giver*> Givers;
        Engine::PooledVector<Taker*> Takers;
        Engine::PooledVector<PurchasableItem*> Spots;  // bought ones too
        Engine::PooledVector<Tile*> Tiles;
        Engine::PooledVector<LevelExit*> Exits;
        Engine::PooledVector<SalesCounter*> Counters;
        Engine::PooledVector<HelperSpot*> HelperSpots;
        Engine::PooledVector<HelperUpgradePad*> Pads;
        Engine::PooledVector<CoinPile*> CoinPiles;
        LevelExit* Exit = nullptr;
        double Balance = 0;

        int Have(ResourceType k) const;
        // Whether a hired helper takes its units from this giver.
        bool HelperWorks(const Giver* g) const;
        // The converter whose output giver this is, if any.
        Taker* FeedingTaker(const Giver* g) const;
        int UnpaintedTiles(ResourceType k) const;
        Tile* NearestTile(ResourceType k) const;
    };

    bool StillValid(const View& view) const;
    Intent Plan(const View& view) const;
    // What coins and customers ask for now (before the purchase spots), if anything.
    Intent PlanMoney(const View& view) const;
    Intent PlanFor(const View& view, ResourceType kind, int need, int depth) const;
    Engine::Vector3 TargetPoint(const View& view, float& arriveRadius) const;
    Engine::Vector2 Steer(Engine::Vector3 from, Engine::Vector3 to, float arriveRadius, int64_t frame);

    View _view;
    ListStamp _stamps[10];
    Engine::Ref<Engine::Component> _lastPad;  // the pad of the last upgrade bought (left before the next)
    Engine::Ref<Engine::SceneObject> _player;
    Intent _intent;
    bool _playing = false;
    Engine::Vector3 _lastCheckPosition{};
    int64_t _lastCheckFrame = 0;
    int64_t _detourUntil = -1;
    float _detourSign = 1.0f;
    int64_t _leaveUntil = -1;  // stepping out of a zone to enter it again
    Engine::Vector3 _leavePoint{};
};
