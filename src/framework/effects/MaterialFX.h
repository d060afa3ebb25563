#pragma once
// Hit and state feedback on every renderer of a model at once: a hard flicker to a flash material
// (real time, so it runs at full speed in slow motion), a visibility blink (game time), a smooth
// colour pulse and immediate or smooth colour changes on the renderers' own material copies.
// Renderers on objects with IgnoreMaterialFx keep their materials (they still blink).
//
// Disabling the component (or its object) in the middle of a flicker or blink puts the models'
// materials back, shows every renderer again and clears the running flags.
#include <vector>

#include "framework/app/Markers.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::Utilities {

class MaterialFX : public Engine::Component {
public:
    // Shown during a flicker; its colour is set per flicker (shared by every MaterialFX using it).
    Engine::Ref<Engine::Material> FlashingMaterial;

    MaterialFX() = default;
    // A copy takes the flash material only; its renderers are found at its own set-up.
    MaterialFX(const MaterialFX& other) : Component(other), FlashingMaterial(other.FlashingMaterial) {}

    void Awake() override;
    void OnDisable() override;

    // Each blink: hidden for duration / 2, shown for duration / 2 (game time). Restarts a running blink.
    void InvisibleFlick(int flickCount, float flickDuration);
    // Each flick: the flash material for duration / 2, the model's own for duration / 2 (real time).
    // Ignored while a flicker runs.
    void FlickMaterial(Engine::Color flickerColor, int flickCount, float flickDuration);
    // Every material to `targetColor` and back, flickCount times, flickTime per leg.
    void SmoothFlick(Engine::Color targetColor, int flickCount, float flickTime);
    void SetColorImmediately(Engine::Color color);
    void SetColorSmoothly(Engine::Color target, float duration);
    void SetMaterials(Engine::Material* newMaterial);

    bool IsFlickerActive() const { return _flickerActive; }
    bool IsInvisibleFlickActive() const { return _invisibleFlickActive; }
    size_t RendererCount() const { return _renderers.size(); }
    size_t MeshRendererCount() const { return _meshRenderers.size(); }

private:
    struct KeptMaterials {
        Engine::Ref<Engine::Renderer> Which;
        std::vector<Engine::Material*> Materials;
    };
    void GetAllRenderersInChildren();
    void GetAllMeshRenderersInChildren();
    void KillSmoothTweens();
    void RestoreAll();
    Engine::Routine FlickRendererCo(Engine::Ref<Engine::Renderer> renderer, int flickCount, float eachFlickSeconds);
    Engine::Routine InvisibleFlicker(Engine::Ref<Engine::Renderer> renderer, int count, float duration);
    void RoutineEnded(bool flicker);

    bool _flickerActive = false;
    bool _invisibleFlickActive = false;
    int _runningFlickers = 0;
    int _runningBlinks = 0;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    std::vector<Engine::Ref<Engine::Renderer>> _meshRenderers;
    std::vector<Engine::Tween> _smoothFlickTweens;
    std::vector<Engine::RoutineHandle> _blinkRoutines;
    std::vector<Engine::RoutineHandle> _flickRoutines;
    std::vector<KeptMaterials> _kept;  // the arrays flickers will give back
};

}  // namespace Brindle::Scripts::Utilities
