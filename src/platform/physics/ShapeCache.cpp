/*
 * Keeps one counted Bullet shape per distinct type, dimensions and margin. Share and Release both
 * work the key out from the shape itself, so a shape must not change size while it is shared. Map
 * nodes travel between the table and a spare list, so a size can go and another come without
 * allocating.
 */
#include "platform/physics/detail/ShapeCache.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/BitCast.h"

namespace Engine::detail {

namespace {

// Sizes are compared by bit pattern: 0.0 and -0.0 are different keys, while a NaN equals itself
// and can still be found.
uint32_t Bits(float v) { return Engine::BitCast<uint32_t>(v); }

}  // namespace

ShapeCache::ShapeCache() {
    _shapes.reserve(64);  // a scene seldom has more sizes: the table then never grows mid-game
    // Entries made now and kept spare, so the first new size met mid-game costs nothing either.
    _spare.reserve(MaxSpare);
    for (size_t i = 0; i < MaxSpare; ++i) {
        Key placeholder;
        placeholder.Type = -1 - static_cast<int32_t>(i);  // no shape has a negative type
        // Inserting and at once extracting yields a node that owns its memory; the map is empty
        // again after each pass.
        _spare.push_back(_shapes.extract(_shapes.try_emplace(placeholder).first));
    }
}

ShapeCache::~ShapeCache() {
    // Normally empty by now (every collider has let go); whatever is left goes with the cache.
    for (auto& [key, entry] : _shapes) delete entry.Shape;
}

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(k.Type)) * 0x9E3779B97F4A7C15ull;
    for (uint32_t v : k.Values) {
        h ^= v;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    return static_cast<size_t>(h);
}

bool ShapeCache::KeyOf(const btCollisionShape& shape, Key& key) {
    key = Key{};
    key.Type = shape.getShapeType();
    key.Values[4] = Bits(shape.getMargin());
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            key.Values[0] = Bits(half.x());
            key.Values[1] = Bits(half.y());
            key.Values[2] = Bits(half.z());
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            key.Values[0] = Bits(static_cast<const btSphereShape&>(shape).getRadius());
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            key.Values[0] = static_cast<uint32_t>(capsule.getUpAxis());
            key.Values[1] = Bits(capsule.getRadius());
            key.Values[2] = Bits(capsule.getHalfHeight());
            return true;
        }
        default: return false;
    }
}

btCollisionShape* ShapeCache::Share(btCollisionShape* made) {
    Key key;
    // A kind without a key is returned uncounted; Release fails the same test and deletes it
    // directly.
    if (!KeyOf(*made, key)) return made;
    if (auto it = _shapes.find(key); it != _shapes.end()) {
        delete made;
        ++it->second.Users;
        return it->second.Shape;
    }
    if (_spare.empty()) return _shapes.try_emplace(key, Entry{made, 1}).first->second.Shape;
    Map::node_type node = std::move(_spare.back());
    _spare.pop_back();
    // A key may be changed only while its node is outside the map. The find above showed this key
    // absent, so the insert succeeds.
    node.key() = key;
    node.mapped() = Entry{made, 1};
    return _shapes.insert(std::move(node)).position->second.Shape;
}

void ShapeCache::Release(btCollisionShape* shape) {
    if (!shape) return;
    Key key;
    if (KeyOf(*shape, key)) {
        auto it = _shapes.find(key);
        if (it != _shapes.end() && it->second.Shape == shape) {
            if (--it->second.Users == 0) {
                // The node keeps a stale pointer from here on. Nothing reads it: extract and erase
                // go by iterator, Share overwrites the whole entry, and the destructor walks only
                // the map.
                delete shape;
                if (_spare.size() < MaxSpare) {
                    _spare.push_back(_shapes.extract(it));
                } else {
                    _shapes.erase(it);
                }
            }
            return;
        }
    }
    delete shape;
}

}  // namespace Engine::detail
