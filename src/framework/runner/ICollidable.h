#pragma once
// What a runner character can touch: collectibles and obstacles answer the same call, so the
// character's contact code treats them alike.
namespace Brindle::Scripts::ColliderSystem {

class ICollidable {
public:
    virtual void OnCollide() = 0;

protected:
    ~ICollidable() = default;
};

}  // namespace Brindle::Scripts::ColliderSystem
