#pragma once
// Reusable bases for contact reactions with a sound: TriggerEvents for trigger zones and
// CollisionEvents for solid contacts. A contact passes when the other object carries targetTag
// (useTag) or lies on a layer of tagetLayer; then the sound plays and the subclass hook runs.
// The sound source is made at start only when a clip is set, and goes with the component. A
// sound still playing is not restarted (a continuing contact would restart it every step).
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"

namespace Engine {
class AudioSource;
class SceneObject;
struct Collision;
}  // namespace Engine

struct Sounds {
    Engine::Ref<Engine::AudioClip> clip;
    float volume = 1.0f;                      // 0..1
    float pitch = 1.0f;                       // -3..3
    Engine::Ref<Engine::AudioSource> source;  // made at start
};

// The part both bases share: filter and sound.
class ContactSound {
public:
    bool useTag = true;
    std::string targetTag;
    Engine::LayerMask tagetLayer;
    Sounds sounds;

    bool Passes(const Engine::SceneObject& other) const;
    void CreateSource(Engine::World& world);
    void PlaySound();
    void DestroySource(Engine::World& world);
};

class TriggerEvents : public Engine::Component, public ContactSound {
public:
    void Start() override { CreateSource(GetWorld()); }
    void OnDestroy() override { DestroySource(GetWorld()); }
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;

    virtual void TriggerEnter(Engine::SceneObject& other) = 0;
    virtual void TriggerExit(Engine::SceneObject& other) = 0;
};

class CollisionEvents : public Engine::Component, public ContactSound {
public:
    void Start() override { CreateSource(GetWorld()); }
    void OnDestroy() override { DestroySource(GetWorld()); }
    void OnHitBegin(const Engine::Collision& collision) override;
    void OnHitStay(const Engine::Collision& collision) override;
    void OnHitEnd(const Engine::Collision& collision) override;

    virtual void CollisionEnter(const Engine::Collision& collision) = 0;
    virtual void CollisionExit(const Engine::Collision& collision) = 0;
    virtual void CollisionStay(const Engine::Collision& collision) = 0;
};
