/*
 * Sets the label's opacity and height from the player's pile.
 */
#include "gameplay/player/PileFullLabel.h"

#include "framework/ui/WorldPointFollower.h"
#include "gameplay/player/PlayerCollectable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

void PileFullLabel::LateUpdate() {
    PlayerCollectable* carry = Carry.Get();
    if (!carry) {
        carry = PlayerCollectable::FindPlayer(GetWorld());
        Carry = carry;
    }
    // IsFull turns true two units below the carry limit, where Collect starts to refuse.
    _shown = carry && carry->IsFull();
    // Hiding by alpha leaves the object active, so this update can show it again.
    if (auto* group = Owner().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(_shown ? 1.0f : 0.0f);
    if (auto* follow = Owner().GetComponent<Brindle::Scripts::UI::WorldPointFollower>(); follow && carry) {
        follow->Offset = {0.0f, carry->ReturnYPosition() + Above, 0.0f};
    }
}
