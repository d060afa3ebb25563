/*
 * Filters contacts by tag or layer and, for those that pass, starts the sound before running the
 * subclass hook. Each component has at most one source, made at start and used by its begin, stay
 * and end contacts alike. Without a clip the hooks still run, silently.
 */
#include "gameplay/stations/ContactEvents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

bool ContactSound::Passes(const Engine::SceneObject& other) const {
    return useTag ? other.HasTag(targetTag) : tagetLayer.Contains(other.Layer());
}

void ContactSound::CreateSource(Engine::World& world) {
    // A source that already exists is kept, so a second call cannot leave an extra holder object
    // behind.
    if (!sounds.clip || sounds.source) return;
    // The source gets an object of its own, so DestroySource can destroy the source's owner
    // without touching the object that carries this component.
    Engine::SceneObject& holder = world.CreateObject("ContactSound");
    auto& source = holder.AddComponent<Engine::AudioSource>();
    source.PlayOnAwake = false;
    source.Volume = sounds.volume;
    source.Pitch = sounds.pitch;
    source.Clip = sounds.clip;
    sounds.source = &source;
}

void ContactSound::PlaySound() {
    Engine::AudioSource* source = sounds.source.Get();
    if (source && !source->IsPlaying()) source->Play();
}

void ContactSound::DestroySource(Engine::World& world) {
    if (Engine::AudioSource* source = sounds.source.Get()) world.Destroy(source->Owner());
    sounds.source.Reset();
}

void TriggerEvents::OnOverlapBegin(Engine::Collider& other) {
    if (!Passes(other.Owner())) return;
    PlaySound();
    TriggerEnter(other.Owner());
}

void TriggerEvents::OnOverlapEnd(Engine::Collider& other) {
    if (!Passes(other.Owner())) return;
    PlaySound();
    TriggerExit(other.Owner());
}

void CollisionEvents::OnHitBegin(const Engine::Collision& collision) {
    if (!Passes(collision.OtherObject())) return;
    PlaySound();
    CollisionEnter(collision);
}

void CollisionEvents::OnHitStay(const Engine::Collision& collision) {
    if (!Passes(collision.OtherObject())) return;
    // A contact that outlasts the clip starts it again once it has ended.
    PlaySound();
    CollisionStay(collision);
}

void CollisionEvents::OnHitEnd(const Engine::Collision& collision) {
    if (!Passes(collision.OtherObject())) return;
    PlaySound();
    CollisionExit(collision);
}
