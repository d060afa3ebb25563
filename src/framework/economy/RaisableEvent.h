#pragma once
// What an upgrade needs of its event asset: something it can raise. Event assets implement it;
// the upgrade holds the asset by reference and raises it after every level change.
namespace Brindle::Scripts::ScriptableEvent {

class IRaisableEvent {
public:
    virtual ~IRaisableEvent() = default;
    virtual void Raise() = 0;
};

}  // namespace Brindle::Scripts::ScriptableEvent
