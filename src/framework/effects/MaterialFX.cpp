/*
 * Drives flicker, blink and colour effects over two renderer lists gathered in Awake; renderers
 * added later are not in them. Flicker and blink start one coroutine per renderer, and a counter
 * per effect tells RoutineEnded when the last one is done and the running flag can drop. Colour
 * changes are tweens on the materials, kept in one list so that a new colour call replaces the
 * previous one. RestoreAll ends flickers and blinks early and puts the renderers back.
 */
#include "framework/effects/MaterialFX.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/ColorTweens.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

void MaterialFX::Awake() {
    GetAllRenderersInChildren();
    GetAllMeshRenderersInChildren();
}

void MaterialFX::GetAllRenderersInChildren() {
    _renderers.clear();
    for (Renderer* r : Owner().GetComponentsInChildren<Renderer>(/*includeInactive=*/true)) _renderers.emplace_back(r);
}

// Narrower than the blink list: objects inactive at this moment, renderers that are neither mesh
// nor skinned mesh, and those marked IgnoreMaterialFx are left out.
void MaterialFX::GetAllMeshRenderersInChildren() {
    _meshRenderers.clear();
    for (Renderer* r : Owner().GetComponentsInChildren<Renderer>(/*includeInactive=*/false)) {
        const bool mesh = dynamic_cast<MeshRenderer*>(r) || dynamic_cast<SkinnedMeshRenderer*>(r);
        if (mesh && !r->Owner().GetComponent<IgnoreMaterialFx>()) _meshRenderers.emplace_back(r);
    }
}

// Each coroutine calls this as its last step. With three renderers the counter goes 3, 2, 1, 0,
// and only the final call clears the flag and the lists. A stopped coroutine never gets here, so
// code that stops them resets the counters itself.
void MaterialFX::RoutineEnded(bool flicker) {
    if (flicker) {
        if (--_runningFlickers <= 0) {
            _runningFlickers = 0;
            _flickerActive = false;
            _flickRoutines.clear();
            _kept.clear();
        }
    } else if (--_runningBlinks <= 0) {
        _runningBlinks = 0;
        _invisibleFlickActive = false;
        _blinkRoutines.clear();
    }
}

void MaterialFX::InvisibleFlick(int flickCount, float flickDuration) {
    if (flickCount <= 0) return;
    if (_invisibleFlickActive) {
        for (RoutineHandle h : _blinkRoutines) StopRoutine(h);
        _blinkRoutines.clear();
        _runningBlinks = 0;
        _invisibleFlickActive = false;
        // A coroutine stopped in its hidden half would leave its renderer invisible, so all are
        // shown before the new blink starts.
        for (const auto& r : _renderers) {
            if (Renderer* rd = r.Get()) rd->SetEnabled(true);
        }
    }
    if (!IsActiveAndEnabled()) return;
    for (const auto& r : _renderers) {
        if (!r) continue;
        ++_runningBlinks;
        _invisibleFlickActive = true;
        _blinkRoutines.push_back(StartRoutine(InvisibleFlicker(r, flickCount, flickDuration)));
    }
}

// Takes the weak handle by value so it lives in the coroutine, and reads it again after each wait
// because the renderer may be destroyed meanwhile. A count of 3 and a duration of 0.2 give three
// rounds of 0.1 s hidden and 0.1 s shown, 0.6 s in all.
Routine MaterialFX::InvisibleFlicker(Ref<Renderer> renderer, int count, float duration) {
    for (int i = 0; i < count; ++i) {
        if (Renderer* r = renderer.Get()) r->SetEnabled(false);
        co_await WaitGameSeconds{duration * 0.5f};
        if (Renderer* r = renderer.Get()) r->SetEnabled(true);
        co_await WaitGameSeconds{duration * 0.5f};
    }
    RoutineEnded(false);
}

void MaterialFX::FlickMaterial(Color flickerColor, int flickCount, float flickDuration) {
    if (_flickerActive || flickCount <= 0 || !IsActiveAndEnabled()) return;
    Material* flash = FlashingMaterial.Get();
    if (!flash) return;
    flash->SetColor(flickerColor);
    for (const auto& r : _meshRenderers) {
        Renderer* rd = r.Get();
        if (!rd) continue;  // destroyed since set-up
        // The renderer's own copies, kept to be given back after each flash.
        _kept.push_back({r, rd->Materials()});
        ++_runningFlickers;
        _flickerActive = true;
        _flickRoutines.push_back(StartRoutine(FlickRendererCo(r, flickCount, flickDuration)));
    }
}

Routine MaterialFX::FlickRendererCo(Ref<Renderer> renderer, int flickCount, float eachFlickSeconds) {
    std::vector<Material*> original;
    // The coroutine restores from this array between flashes; the one in _kept serves RestoreAll
    // when the coroutine is stopped halfway.
    if (Renderer* r = renderer.Get()) original = r->Materials();
    for (int i = 0; i < flickCount; ++i) {
        Renderer* r = renderer.Get();
        Material* flash = FlashingMaterial.Get();
        if (!r || !flash) break;
        // One entry per material slot, so every part of a multi-material model flashes and the
        // slot count stays the same.
        r->SetMaterials(std::vector<Material*>(r->MaterialCount(), flash));
        co_await WaitRealSeconds{eachFlickSeconds * 0.5f};
        if (Renderer* back = renderer.Get()) back->SetMaterials(original);
        co_await WaitRealSeconds{eachFlickSeconds * 0.5f};
    }
    // Also reached by the break above, so losing the flash material midway still ends with the
    // model's own materials.
    if (Renderer* r = renderer.Get()) r->SetMaterials(original);
    RoutineEnded(true);
}

void MaterialFX::RestoreAll() {
    if (_flickerActive) {
        // Stopping comes first, so no coroutine can put the flash material back after the restore.
        for (RoutineHandle h : _flickRoutines) StopRoutine(h);
        for (const KeptMaterials& k : _kept) {
            if (Renderer* r = k.Which.Get()) r->SetMaterials(k.Materials);
        }
    }
    if (_invisibleFlickActive) {
        for (RoutineHandle h : _blinkRoutines) StopRoutine(h);
        for (const auto& r : _renderers) {
            if (Renderer* rd = r.Get()) rd->SetEnabled(true);
        }
    }
    _flickRoutines.clear();
    _blinkRoutines.clear();
    _kept.clear();
    _runningFlickers = _runningBlinks = 0;
    _flickerActive = _invisibleFlickActive = false;
}

void MaterialFX::OnDisable() { RestoreAll(); }

void MaterialFX::KillSmoothTweens() {
    for (Tween& t : _smoothFlickTweens) t.Kill();
    _smoothFlickTweens.clear();
}

void MaterialFX::SmoothFlick(Color targetColor, int flickCount, float flickTime) {
    // Comes before the count check, so a call with a count of 0 just stops the running colour
    // tweens.
    KillSmoothTweens();
    if (flickCount <= 0) return;
    for (const auto& r : _meshRenderers) {
        Renderer* rd = r.Get();
        if (!rd) continue;
        for (Material* m : rd->Materials()) {
            if (!m) continue;
            // Yoyo counts each leg as a loop, hence the doubling: 3 flicks are 6 legs, there and
            // back, ending on the starting colour. With a flickTime of 0.1 that takes 0.6 s.
            _smoothFlickTweens.push_back(
                Tweens::Color(*m, targetColor, flickTime).SetLoops(flickCount * 2, LoopType::Yoyo).SetOwner(*this));
        }
    }
}

void MaterialFX::SetColorImmediately(Color color) {
    // A tween still running would overwrite the new colour on its next update.
    KillSmoothTweens();
    for (const auto& r : _meshRenderers) {
        if (Renderer* rd = r.Get()) {
            for (Material* m : rd->Materials()) {
                if (m) m->SetColor(color);
            }
        }
    }
}

// A single leg without loops: the materials stay at the target.
void MaterialFX::SetColorSmoothly(Color target, float duration) {
    KillSmoothTweens();
    for (const auto& r : _meshRenderers) {
        if (Renderer* rd = r.Get()) {
            for (Material* m : rd->Materials()) {
                if (m) _smoothFlickTweens.push_back(Tweens::Color(*m, target, duration).SetOwner(*this));
            }
        }
    }
}

void MaterialFX::SetMaterials(Material* newMaterial) {
    for (const auto& r : _meshRenderers) {
        if (Renderer* rd = r.Get()) rd->SetMaterials(std::vector<Material*>(rd->MaterialCount(), newMaterial));
    }
}

}  // namespace Brindle::Scripts::Utilities
