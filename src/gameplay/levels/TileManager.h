#pragma once
// Placeholder holding a tile count and list; it has no behaviour.
#include <vector>

#include "platform/core/Component.h"

class Tile;

class TileManager : public Engine::Component {
public:
    int TileCount = 0;
    std::vector<Engine::Ref<Tile>> Tiles;
    void AddTile() {}
};
