#pragma once
// Tweens of UI elements and materials: anchored positions, colours and alpha of images, texts,
// canvas groups and materials. Declared on Tweens (Tweens.h); this header brings the types.
//
//   Tweens::Fade(image, 0.0f, 0.2f);
//   Tweens::Color(material, Color::Red(), 0.1f).SetLoops(4, LoopType::Yoyo);
//   Tweens::AnchorPos(rect, {0, 150}, 1.0f).SetRelative().SetEase(Ease::InExpo);
//
// Each tween targets its element (or material): Tweens::Kill(image) stops it, and it stops by
// itself once that element is destroyed.
#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
