#pragma once
// A UI image: a sprite (or a plain colour when there is none) drawn in its rectangle, optionally
// filled only in part: horizontally, vertically or radially by FillAmount (0..1) from FillOrigin.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// FillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* s) { _sprite = s; }

    ImageType GetImageType() const { return _type; }
    void SetImageType(ImageType t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    // Limited to 0..1 when set.
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin = 0;         // see the Origin enums
    bool FillClockwise = true;  // radial fills
    bool PreserveAspect = false;

    // True when the normalised point (0..1 across the rectangle, from its bottom-left) is drawn:
    // always for non-filled images, otherwise by the fill rule.
    bool IsFilledAt(Vector2 normalized) const;
    // The drawn part as triangles in normalised rectangle coordinates (three points each).
    std::vector<Vector2> FillTriangles() const;
    // The same into `out` (replacing what it held), without allocating once `out` has grown.
    void FillTriangles(std::vector<Vector2>& out) const;

private:
    Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
};

}  // namespace Engine
