#include "framework/ui/WorldPointFollower.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

namespace {

struct Box {
    float MinX, MinY, MaxX, MaxY;
    bool Overlaps(const Box& o) const { return MinX < o.MaxX && o.MinX < MaxX && MinY < o.MaxY && o.MinY < MaxY; }
};

// The canvas scale a UI element's transform carries (canvas units to pixels).
float PixelScale(const SceneObject& o) { return std::abs(o.GetTransform().LossyScale().x); }

// Pixel size of a UI element (its rectangle times that scale).
Vector2 PixelSize(const SceneObject& o) {
    const auto* rect = o.GetComponent<RectTransform>();
    const float scale = PixelScale(o);
    return rect ? Vector2{rect->Width() * scale, rect->Height() * scale} : Vector2{};
}

}  // namespace

void WorldPointFollower::Show(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    for (const auto& child : Owner().Children()) child->SetActive(shown);
}

void WorldPointFollower::SetAlpha(float alpha) {
    if (auto* group = Owner().GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

bool WorldPointFollower::DesiredPoint(Vector2& out) const {
    const Transform* target = Target.Get();
    const Camera* cam = Camera::Main(GetWorld());
    if (!target || !cam) return false;
    const Vector3 screen = cam->WorldToScreenPoint(target->Position() + Offset);
    if (screen.z <= 0.0f) return false;
    out = {screen.x, screen.y};
    return true;
}

void WorldPointFollower::Place(Vector2 screen) {
    const Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({screen.x, screen.y, p.z});
    Show(true);
}

void WorldPointFollower::LateUpdate() {
    if (KeepApart) {
        if (_laidOut != GetWorld().FrameCount()) LayOutTogether();
        return;
    }
    Vector2 screen;
    if (!DesiredPoint(screen)) {
        Show(false);
        return;
    }
    Place(screen);
}

void WorldPointFollower::LayOutTogether() {
    World& world = GetWorld();
    const int64_t frame = world.FrameCount();
    struct Item {
        WorldPointFollower* Follower;
        Vector2 Point;
        Vector2 Size;
        size_t Order;
    };
    // Kept from call to call (one call lays out every follower of a frame), so a frame's layout
    // allocates nothing once they have grown.
    static std::vector<Item> items;
    static std::vector<Box> placed;
    items.clear();
    placed.clear();
    world.Registry().ForEach<WorldPointFollower>([&](WorldPointFollower& f) {
        if (!f.KeepApart) return true;
        f._laidOut = frame;
        Vector2 point;
        if (!f.DesiredPoint(point)) {
            f.Show(false);
            return true;
        }
        items.push_back({&f, point, PixelSize(f.Owner()), items.size()});
        return true;
    });
    // Nearest the camera first: lowest on the screen, then left to right, then in the order they
    // were listed (a stable order).
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.Point.y != b.Point.y) return a.Point.y < b.Point.y;
        return a.Point.x != b.Point.x ? a.Point.x < b.Point.x : a.Order < b.Order;
    });
    const Camera* cam = Camera::Main(world);
    const float screenWidth = world.GetInput().ScreenWidth();
    // The object a follower keeps off, looked up once per tag and layout.
    const std::string* avoidedTag = nullptr;
    const SceneObject* avoidedObject = nullptr;
    for (const Item& item : items) {
        WorldPointFollower& f = *item.Follower;
        const float scale = PixelScale(f.Owner());
        const Vector2 half{item.Size.x * 0.5f, item.Size.y * 0.5f};
        // Kept inside the screen's sides, so a spot near the edge still shows its whole tag (a
        // spot off the screen keeps its tag off it too: no column of strays along the edge).
        const bool onScreen = item.Point.x >= 0.0f && item.Point.x <= screenWidth;
        const float x =
            onScreen ? std::clamp(item.Point.x, half.x, std::max(half.x, screenWidth - half.x)) : item.Point.x;
        Box box{x - half.x, item.Point.y - half.y, x + half.x, item.Point.y + half.y};
        // Up past every placed box it meets; each move can meet another, so go round again.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& other : placed) {
                if (!box.Overlaps(other)) continue;
                const float up = other.MaxY + Gap * scale - box.MinY;
                box.MinY += up;
                box.MaxY += up;
                moved = true;
            }
        }
        placed.push_back(box);
        f.Place({(box.MinX + box.MaxX) * 0.5f, (box.MinY + box.MaxY) * 0.5f});
        float alpha = 1.0f;
        if (!f.AvoidTag.empty() && cam) {
            if (!avoidedTag || *avoidedTag != f.AvoidTag) {
                avoidedTag = &f.AvoidTag;
                avoidedObject = world.FindWithTag(f.AvoidTag);
            }
            if (const SceneObject* avoided = avoidedObject) {
                const Vector3 feet =
                    cam->WorldToScreenPoint(avoided->GetTransform().Position() - Vector3{0, f.AvoidDepth, 0});
                const Vector3 head =
                    cam->WorldToScreenPoint(avoided->GetTransform().Position() + Vector3{0, f.AvoidHeight, 0});
                const float height = std::abs(head.y - feet.y), width = std::max(height * 0.5f, 1.0f);
                const Box body{feet.x - width * 0.5f, std::min(feet.y, head.y), feet.x + width * 0.5f,
                               std::max(feet.y, head.y)};
                if (feet.z > 0.0f && box.Overlaps(body)) alpha = f.CoveringAlpha;
            }
        }
        // Into the bottom margin it fades out over half its height.
        const float margin = f.BottomMargin * scale;
        if (margin > 0.0f && box.MinY < margin)
            alpha *= std::clamp((box.MinY - margin) / std::max(half.y, 1.0f) + 1.0f, 0.0f, 1.0f);
        f.SetAlpha(alpha);
    }
}

}  // namespace Brindle::Scripts::UI
