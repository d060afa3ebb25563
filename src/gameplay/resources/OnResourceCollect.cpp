/*
 * Shows gained units as icons that fly from the player to the counter of their kind. Start builds
 * the pool under a hidden container, and OnCollect gives the pool its look, shows the container
 * and schedules one tween sequence. That sequence launches icons by pool index. Each finished
 * flight puts its icon away through DeactivateResource, and the last step, OnCompleted, hides the
 * container and parks the pool. Bursts share the pool and the position members, so each launch
 * works from captured copies instead.
 */
#include "gameplay/resources/OnResourceCollect.h"

#include <algorithm>

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void OnResourceCollect::Awake() {
    _arcadeManager = GetWorld().FindFirst<ArcadeManager>();
    _playerHelper = GetWorld().FindFirst<PlayerHelper>();
}

// Without a container or a prefab the method adds nothing to the pool, and a burst with an empty
// pool ends early in OnCollect.
void OnResourceCollect::Start() {
    Engine::SceneObject* parent = ResourceParent.Get();
    Engine::Template* prefab = ResourcePrefab.Get();
    if (!parent || !prefab) return;
    parent->SetActive(false);
    for (int i = 0; i < maxAmount; ++i) {
        Engine::SceneObject& icon = GetWorld().Instantiate(prefab->Root(), &parent->GetTransform());
        if (auto* rect = icon.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
        icon.SetActive(false);
        ResourceList.emplace_back(&icon);
    }
}

Engine::Vector3 OnResourceCollect::IconOrigin() const {
    Engine::World& world = GetWorld();
    // The carrier is the player; the tag decides only when there is none.
    const PlayerCollectable* carrier = PlayerCollectable::FindPlayer(world);
    Engine::SceneObject* player =
        carrier && carrier->Owner().HasTag("Player") ? &carrier->Owner() : world.FindWithTag("Player");
    Engine::Camera* camera = Engine::Camera::Main(world);
    if (player && camera) {
        // A depth of zero or less means the player is not in front of the camera, where the
        // projected x and y are meaningless, so the container's position is used instead.
        Engine::Vector3 screen = camera->WorldToScreenPoint(player->GetTransform().Position());
        if (screen.z > 0.0f) return {screen.x, screen.y, 0.0f};
    }
    Engine::SceneObject* parent = ResourceParent.Get();
    return parent ? parent->GetTransform().Position() : Engine::Vector3{};
}

void OnResourceCollect::OnCollect(int amount, ResourceType type) {
    // Looks again when Awake found no helper, for instance because it joined the scene later.
    if (!_playerHelper) _playerHelper = GetWorld().FindFirst<PlayerHelper>();
    PlayerHelper* helper = _playerHelper.Get();
    ArcadeManager* manager = _arcadeManager ? _arcadeManager.Get() : ArcadeManager::Instance();
    resource = helper ? helper->ReturnResourceSo(type) : nullptr;
    const auto kind = static_cast<size_t>(ResourceIndexOf(type));
    Engine::Image* landing =
        manager && kind < manager->ResourceImages.size() ? manager->ResourceImages[kind].Get() : nullptr;
    // With no landing image the icons still appear at the start point, but they do not fly.
    targetPosition = landing ? &landing->GetTransform() : nullptr;

    // Every icon of the pool takes the kind's look, also those still flying.
    Engine::Sprite* icon = resource ? resource->Icon.Get() : nullptr;
    for (auto& ref : ResourceList) {
        if (auto* o = ref.Get()) {
            if (auto* image = o->GetComponent<Engine::Image>()) image->SetSprite(icon);
        }
    }
    if (auto* parent = ResourceParent.Get()) parent->SetActive(true);
    startPosition = IconOrigin();

    // With 10 icons in the pool, an amount of 25 gives 10 and an amount of 3 gives 3; zero or a
    // negative amount leaves at the next line.
    const int count = std::min(amount, static_cast<int>(ResourceList.size()));
    if (count <= 0) return;  // nothing flies: the container stays shown, as a burst of none never ends
    Engine::Sequence burst = Engine::TweenManager::Of(GetWorld()).CreateSequence();
    burst.SetOwner(*this);
    for (int i = 0; i < count; ++i) {
        // The wait comes before each launch, so with the default delay three icons start at 0.1,
        // 0.2 and 0.3 seconds.
        burst.AppendInterval(delay);
        // Each burst keeps its own landing point and start: a later burst of another kind must
        // not send this one's icons to its counter.
        burst.AppendCallback([this, i, landingPoint = targetPosition, start = startPosition] {
            // Runs later than OnCollect, so the index and the reference are checked again at
            // launch.
            Engine::SceneObject* o =
                i < static_cast<int>(ResourceList.size()) ? ResourceList[static_cast<size_t>(i)].Get() : nullptr;
            Engine::Transform* target = landingPoint.Get();
            if (!o) return;
            o->SetActive(true);
            o->GetTransform().SetPosition(start);
            if (!target) return;
            // An icon re-used while still flying from an earlier burst drops that flight first.
            Engine::Tweens::Kill(o->GetTransform());
            // The landing position is read once at launch; a counter that moves during the flight
            // is not followed.
            Engine::Tweens::Move(o->GetTransform(), target->Position(), duration).SetOwner(*this).OnComplete([this, i] {
                DeactivateResource(i);
            });
        });
    }
    // Leaves the last icon time to land before the container is hidden: three icons with the
    // defaults end at 0.3 + 0.5 = 0.8 seconds.
    burst.AppendInterval(duration);
    burst.AppendCallback([this] { OnCompleted(); });
}

void OnResourceCollect::DeactivateResource(int index) {
    if (index < 0 || index >= static_cast<int>(ResourceList.size())) return;
    Engine::SceneObject* o = ResourceList[static_cast<size_t>(index)].Get();
    if (!o) return;
    o->SetActive(false);
    if (auto* rect = o->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
}

// Parks the pool at the start of the latest OnCollect, replacing the zero anchored position that
// DeactivateResource gave each icon.
void OnResourceCollect::OnCompleted() {
    if (auto* parent = ResourceParent.Get()) parent->SetActive(false);
    for (auto& ref : ResourceList) {
        if (auto* o = ref.Get()) o->GetTransform().SetPosition(startPosition);
    }
}
