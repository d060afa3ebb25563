#include "gameplay/stations/ObjectTrigger.h"

#include <algorithm>

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace {

PlayerCollectable* PlayerOf(const Engine::Collider& collider) {
    // The collider's object, or the object of the body it belongs to.
    return collider.Owner().GetComponentInParent<PlayerCollectable>(true);
}

}  // namespace

bool ObjectTrigger::IsPlayerInside() const {
    return std::any_of(_visitors.begin(), _visitors.end(), [](const Visitor& v) { return v.Player.Get(); });
}

ObjectTrigger::Visitor* ObjectTrigger::FindVisitor(const PlayerCollectable* player) {
    for (auto& v : _visitors) {
        if (v.Player.Get() == player) return &v;
    }
    return nullptr;
}

void ObjectTrigger::SendEnter(PlayerCollectable& player) {
    triggeredObject = &player.Owner();
    Player = &player;
    TriggerEnter.Invoke();
    OnPlayerEnter.Invoke();
    PlayEvents::ZoneVisit().Invoke(*this, &player, true);
}

void ObjectTrigger::SendExit(PlayerCollectable* player) {
    if (player) Player = player;
    TriggerExit.Invoke();
    OnPlayerExit.Invoke();
    PlayEvents::ZoneVisit().Invoke(*this, player, false);
}

void ObjectTrigger::DropLostVisitors() {
    // A contact whose collider died without an end (its object went with its scene), or whose
    // player component was removed, no longer holds the player inside.
    std::erase_if(_contacts, [](const Contact& c) { return !c.Player.Get() || !c.Collider.Get(); });
    for (size_t i = 0; i < _visitors.size();) {
        PlayerCollectable* p = _visitors[i].Player.Get();
        const bool held =
            p && std::any_of(_contacts.begin(), _contacts.end(), [&](const Contact& c) { return c.Player.Get() == p; });
        if (held) {
            ++i;
            continue;
        }
        _visitors.erase(_visitors.begin() + static_cast<std::ptrdiff_t>(i));
        if (_visitors.empty()) SendExit(p);
    }
}

void ObjectTrigger::OnOverlapBegin(Engine::Collider& other) {
    PlayerCollectable* player = PlayerOf(other);
    if (!player) return;
    DropLostVisitors();
    for (const auto& c : _contacts) {
        if (c.Collider.Get() == &other) return;  // already counted
    }
    _contacts.push_back({player, &other});
    if (Visitor* v = FindVisitor(player)) {
        ++v->Contacts;
        return;
    }
    const bool first = _visitors.empty();
    _visitors.push_back({player, 1, GetWorld().GetTime().FixedTime()});
    if (first) {
        SendEnter(*player);
    } else {
        triggeredObject = &player->Owner();
        Player = player;
    }
}

void ObjectTrigger::OnOverlapStay(Engine::Collider& other) {
    PlayerCollectable* player = PlayerOf(other);
    if (!player) return;
    DropLostVisitors();
    const double step = GetWorld().GetTime().FixedTime();
    bool known = false;
    for (const auto& c : _contacts) known = known || c.Collider.Get() == &other;
    if (!known) {
        // Inside while this zone was disabled: the contact began without us, so it enters now.
        OnOverlapBegin(other);
        return;
    }
    Visitor* v = FindVisitor(player);
    if (!v || v->LastStayStep == step) return;  // one stay per step, whatever the colliders
    v->LastStayStep = step;
    Player = player;
    TriggerStay.Invoke();
    OnPlayerStay.Invoke();
}

void ObjectTrigger::OnOverlapEnd(Engine::Collider& other) {
    auto it =
        std::find_if(_contacts.begin(), _contacts.end(), [&](const Contact& c) { return c.Collider.Get() == &other; });
    if (it == _contacts.end()) return;
    PlayerCollectable* player = it->Player.Get();
    _contacts.erase(it);
    Visitor* v = FindVisitor(player);
    if (v && --v->Contacts > 0) return;
    if (v) _visitors.erase(_visitors.begin() + (v - _visitors.data()));
    if (_visitors.empty()) {
        SendExit(player);
    } else if (Player.Get() == player) {
        Player = _visitors.front().Player;
    }
    DropLostVisitors();
}

void ObjectTrigger::OnDisable() {
    // A zone switched off with the player inside lets the player out.
    auto visitors = std::move(_visitors);
    _visitors.clear();
    _contacts.clear();
    // Nobody is told while the scene itself goes away.
    const Engine::Scene* scene = Owner().GetScene();
    if (!scene || !scene->IsLoaded()) return;
    if (!visitors.empty()) SendExit(visitors.back().Player.Get());
}
