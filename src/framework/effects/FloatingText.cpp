/*
 * Shows short messages on the ScreenEffects canvas, using pooled copies of a template. Both
 * ShowFloatingText overloads call Prepare, turn their point into a 0..1 viewport position, scale
 * that by the canvas size and hand it to SpawnText, which resets a pooled copy and plays it. The
 * copy then animates itself and goes back to the pool through a delayed call. The template,
 * camera, canvas and container are shared by all calls through one static cache of weak handles,
 * so Prepare has to succeed before the canvas is used.
 */
#include "framework/effects/FloatingText.h"

#include "framework/effects/ScreenEffects.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/ColorTweens.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

namespace {

// Cached for the whole run as weak handles: each reads empty once its object or asset is gone
// (a scene change), and is looked up again then.
struct Cache {
    Ref<Template> TextPrefab;
    Ref<Camera> MainCam;
    Ref<RectTransform> MainCanvas;
    Ref<RectTransform> TextsParent;
    Ref<TweenManager> WarnedWorld;  // one missing-setup warning per world (its tween manager lives as long)
};

Cache& Cached() {
    static Cache cache;
    return cache;
}

// The scene's ScreenEffects, found by type: a text never makes one (a bare one has no canvas).
Utilities::ScreenEffects* FindScreenEffects() {
    World* world = World::Current();
    return world ? world->Registry().First<Utilities::ScreenEffects>() : nullptr;
}

// The check is on the world, not on the message: after one warning, a different message in the
// same world stays silent too. Without a current world the key is null and the message is logged
// on each call.
void WarnOnce(const std::string& message) {
    Cache& c = Cached();
    World* world = World::Current();
    TweenManager* key = world ? &TweenManager::Of(*world) : nullptr;
    if (key && c.WarnedWorld.Get() == key) return;
    c.WarnedWorld = key;
    Log::Warning(message);
}

}  // namespace

// ---- FloatingText ----

void FloatingText::Awake() {
    _rect = Owner().GetComponent<RectTransform>();
    // A Text assigned beforehand wins; the search, which includes inactive children, only fills an
    // empty reference.
    if (!Text) Text = Owner().GetComponentInChildren<Engine::Text>(true);
}

void FloatingText::SetText(const std::string& text) {
    if (Engine::Text* t = Text.Get()) t->SetText(text);
}

void FloatingText::SetAnchoredPos(Vector2 pos) {
    if (RectTransform* r = _rect.Get()) r->SetAnchoredPosition(pos);
}

// Also derives the fade target: the same red, green and blue with alpha 0, so the later fade
// changes only the opacity. Call it before Play, which reads that target; until then it is
// Color::Clear().
void FloatingText::SetColor(Color color) {
    _fadeOutColor = color.WithAlpha(0.0f);
    if (Engine::Text* t = Text.Get()) t->SetColor(color);
}

void FloatingText::Play() {
    Transform& t = GetTransform();
    // Relative, so the rise is added to wherever SetAnchoredPos put the copy; the position must be
    // set first. InExpo starts slowly: at half time the text has moved only about 3% of the way,
    // some 5 of the 150 units, and stays readable near its point.
    Tweens::LocalMoveY(t, RiseUnits, AnimationSeconds).SetRelative().SetEase(Ease::InExpo);
    if (Engine::Text* text = Text.Get()) {
        Tweens::Color(*text, _fadeOutColor, AnimationSeconds).SetEase(Ease::InExpo);
    }
    // Real time bounds the life even when the game is slowed: at time scale 0.2 the one-second
    // animation would need 5 real seconds, but the copy leaves after 2. The owner is set so that
    // Kill(*this) can cancel the call.
    Tweens::DelayedCall(
        LifeRealSeconds, [this] { Despawn(); }, /*realTime=*/true)
        .SetOwner(*this);
}

// Runs from the delayed call or earlier by hand. The pending call must be killed as well, or it
// would later despawn this object while it is showing another text.
void FloatingText::Despawn() {
    // Every tween of the copy: its rise, its fade (on the text) and a pending despawn.
    Tweens::Kill(GetTransform());
    if (Engine::Text* text = Text.Get()) Tweens::Kill(*text);
    Tweens::Kill(*this);
    if (World* w = Owner().GetWorld()) w->Pool().Despawn(Owner());
}

// ---- FloatingTexts ----

Camera* FloatingTexts::GetMainCam() {
    Cache& c = Cached();
    Camera* cam = c.MainCam.Get();
    // A disabled camera counts as missing, so a switch to another camera is picked up at the next
    // text. The result can still be null.
    if (!cam || !cam->IsActiveAndEnabled()) {
        cam = Camera::Main();
        c.MainCam = cam;
    }
    return cam;
}

// Looks for the loaded asset by name first and falls back to the template set on the scene's
// ScreenEffects. A failed search caches nothing, so the next call tries again.
Template* FloatingTexts::GetTextPrefab() {
    Cache& c = Cached();
    if (!c.TextPrefab) {
        if (World* w = World::Current()) c.TextPrefab = w->Assets().Find<Template>(TemplateName);
    }
    if (!c.TextPrefab) {
        if (Utilities::ScreenEffects* effects = FindScreenEffects()) c.TextPrefab = effects->FloatingTextTemplate;
    }
    return c.TextPrefab.Get();
}

RectTransform* FloatingTexts::GetMainCanvas() {
    Cache& c = Cached();
    if (!c.MainCanvas) {
        if (Utilities::ScreenEffects* effects = FindScreenEffects()) {
            c.MainCanvas = effects->Owner().GetComponent<RectTransform>();
        }
    }
    return c.MainCanvas.Get();
}

void FloatingTexts::CreateParentObj() {
    RectTransform* canvas = GetMainCanvas();
    if (!canvas) return;
    SceneObject& parent = canvas->Owner().CreateChild("FloatingTexts");
    RectTransform& rt = parent.AddComponent<RectTransform>();
    // Anchors at the canvas corners, together with the zero offsets below, stretch the container
    // over the whole canvas. Its lower-left corner is then the canvas's own, which is the origin
    // SpawnText's positions count from.
    rt.SetAnchors({0, 0}, {1, 1});
    parent.GetTransform().SetLocalScale(Vector3::One());
    const Vector3 p = parent.GetTransform().LocalPosition();
    parent.GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    Cached().TextsParent = &rt;
}

RectTransform* FloatingTexts::Container() { return Cached().TextsParent.Get(); }

// True means that the template, the canvas and the container all exist, which is why callers use
// the canvas without a null check. A missing camera does not fail it; each caller decides what to
// do then.
bool FloatingTexts::Prepare() {
    if (!GetTextPrefab()) {
        WarnOnce("Floating texts need the template resource \"FloatingText\"; none is loaded");
        return false;
    }
    GetMainCam();
    if (!GetMainCanvas()) {
        WarnOnce("Floating texts need a ScreenEffects component on the main canvas; the scene has none");
        return false;
    }
    if (!Cached().TextsParent) CreateParentObj();
    return Cached().TextsParent.Get() != nullptr;
}

void FloatingTexts::ShowFloatingText(Vector2 screenPosition, const std::string& text, Color color) {
    if (!Prepare()) return;
    Vector3 viewport;
    if (Camera* cam = GetMainCam()) {
        viewport = cam->ScreenToViewportPoint({screenPosition.x, screenPosition.y, 0.0f});
    } else {
        // Without a camera the screen still has a size: map pixels to 0..1 directly.
        const Input& in = World::Current()->GetInput();
        // The lower bound of 1 prevents a division by zero while the screen has no size.
        viewport = {screenPosition.x / std::max(in.ScreenWidth(), 1.0f),
                    screenPosition.y / std::max(in.ScreenHeight(), 1.0f), 0};
    }
    const RectTransform* canvas = GetMainCanvas();
    // Canvas units need not equal pixels: the middle of the screen is viewport 0.5, 0.5 and lands
    // at (540, 960) on a 1080 x 1920 canvas at any resolution.
    SpawnText({viewport.x * canvas->Width(), viewport.y * canvas->Height()}, text, color);
}

void FloatingTexts::ShowFloatingText(Vector3 worldPosition, const std::string& text, Color color) {
    if (!Prepare()) return;
    Camera* cam = GetMainCam();
    if (!cam) {
        WarnOnce("Floating texts at world points need a main camera; the scene has none");
        return;
    }
    const Vector3 viewport = cam->WorldToViewportPoint(worldPosition);
    if (viewport.z <= 0.0f) return;  // behind the camera: it would show mirrored on the screen
    const RectTransform* canvas = GetMainCanvas();
    SpawnText({viewport.x * canvas->Width(), viewport.y * canvas->Height()}, text, color);
}

void FloatingTexts::SpawnText(Vector2 uiPos, const std::string& text, Color color) {
    World* world = World::Current();
    Template* prefab = GetTextPrefab();
    RectTransform* parent = Cached().TextsParent.Get();
    if (!world || !prefab || !parent) return;
    SceneObject& copy = world->Pool().Spawn(prefab->Root(), &parent->GetTransform());
    FloatingText* ft = copy.GetComponent<FloatingText>();
    if (!ft) {
        WarnOnce("The \"FloatingText\" template has no FloatingText component");
        world->Pool().Despawn(copy);
        return;
    }
    // A reused copy may still carry the tweens of its last showing.
    Tweens::Kill(copy.GetTransform());
    if (Engine::Text* t = ft->Text.Get()) Tweens::Kill(*t);
    Tweens::Kill(*ft);
    // Undoes any scale left on a reused copy. Position, colour and text follow, and Play comes
    // last because its tweens start from those values.
    copy.GetTransform().SetLocalScale(prefab->Root().GetTransform().LocalScale());
    ft->SetAnchoredPos(uiPos);
    ft->SetColor(color);
    ft->SetText(text);
    ft->Play();
}

}  // namespace Brindle::Scripts::UI
