// Scene-file registration of the UI module's components and assets.
#include "platform/ui/UiTypes.h"

#include "platform/render/Camera.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGradient.h"

namespace Engine {

// Binds the names used in scene files to the UI types, enums first and then the components and
// assets with their fields. A field is bound either straight to a public member or to a getter and
// setter pair. The pair matters where a setter does more than store: the RectTransform setters
// bump the layout and refresh children, and SetText raises the text version. Binding such a field
// to its member would skip that work. A Range call qualifies the field named just before it.
void RegisterUiTypes(TypeRegistry& r) {
    // Each enumerator is paired with its name by hand, so a new one has no name here until it is
    // added to its list.
    r.Enum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                                  {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
    r.Enum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                    {"Sliced", ImageType::Sliced},
                                    {"Tiled", ImageType::Tiled},
                                    {"Filled", ImageType::Filled}});
    // The chosen method also decides how Image's FillOrigin number is read, so the two fields
    // belong together when a scene is edited.
    r.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                      {"Vertical", FillMethod::Vertical},
                                      {"Radial90", FillMethod::Radial90},
                                      {"Radial180", FillMethod::Radial180},
                                      {"Radial360", FillMethod::Radial360}});
    r.Enum<TextAlignment>("TextAlignment", {{"TopLeft", TextAlignment::TopLeft},
                                            {"Top", TextAlignment::Top},
                                            {"TopRight", TextAlignment::TopRight},
                                            {"Left", TextAlignment::Left},
                                            {"Center", TextAlignment::Center},
                                            {"Right", TextAlignment::Right},
                                            {"BottomLeft", TextAlignment::BottomLeft},
                                            {"Bottom", TextAlignment::Bottom},
                                            {"BottomRight", TextAlignment::BottomRight}});
    // Gives names to the values of UIGradient's Direction field, registered further down.
    r.Enum<GradientDirection>("GradientDirection", {{"Vertical", GradientDirection::Vertical},
                                                    {"Horizontal", GradientDirection::Horizontal}});

    // Anchors and pivot before the anchored position: the file's field order is the load order.
    r.Component<RectTransform>("RectTransform")
        .Field("AnchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Field("Pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Field("SizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .AlwaysWrite();  // saved transforms hold the synced local xy; without this a (0, 0) here re-anchors it
    // The 0 to 1 range belongs to MatchWidthOrHeight; ConstantScaleFactor after it has none.
    r.Component<Canvas>("Canvas")
        .Field("RenderMode", &Canvas::RenderMode)
        .Field("WorldCamera", &Canvas::WorldCamera)
        .Field("PlaneDistance", &Canvas::PlaneDistance)
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("ScaleMode", &Canvas::ScaleMode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Range(0, 1)
        .Field("ConstantScaleFactor", &Canvas::ConstantScaleFactor);
    r.Component<CanvasGroup>("CanvasGroup")
        .Field("Alpha", &CanvasGroup::Alpha)
        .Range(0, 1)
        .Field("Interactable", &CanvasGroup::Interactable)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
    // Registered ahead of Image and Text, which both name it as their base and so do not list
    // Color and RaycastTarget again.
    r.Component<Graphic>("Graphic")
        .Field("Color", &Graphic::GetColor, &Graphic::SetColor)
        .Field("RaycastTarget", &Graphic::RaycastTarget);
    // The sprite is held in a private Ref but handed out as a raw pointer, so two small functions
    // convert between the pointer and the Ref that the field uses. FillOrigin's range of 0 to 3
    // fits the radial methods, while Horizontal and Vertical define only 0 and 1. The same number
    // means different sides: 1 is the right for Horizontal, the top for Vertical and the left for
    // Radial180.
    r.Component<Image>("Image")
        .Base<Graphic>()
        .Field(
            "Sprite", [](const Image& i) { return Ref<Sprite>(i.GetSprite()); },
            [](Image& i, Ref<Sprite> s) { i.SetSprite(s.Get()); })
        .Field("Type", &Image::GetImageType, &Image::SetImageType)
        .Field("FillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Field("FillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Range(0, 1)
        .Field("FillOrigin", &Image::FillOrigin)
        .Range(0, 3)
        .Field("FillClockwise", &Image::FillClockwise)
        .Field("PreserveAspect", &Image::PreserveAspect);
    // The order of this list is significant: a tag such as <sprite=2> picks the entry at index 2,
    // so reordering the sprites changes what existing texts show.
    r.Asset<TextSpriteAsset>("TextSpriteAsset").Field("Sprites", &TextSpriteAsset::Sprites);
    // Loading the string through SetText makes Runs parse it again on the next read, and loading
    // an equal string keeps the parsed runs. The other fields do not affect parsing, so they are
    // bound directly. An empty SpriteAsset is a valid value and selects the default asset.
    r.Component<Text>("Text")
        .Base<Graphic>()
        .Field(
            "Text", [](const Text& t) { return t.GetText(); }, [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .Field("FontSize", &Text::FontSize)
        .Field("Alignment", &Text::Alignment)
        .Field("WordWrapping", &Text::WordWrapping)
        .Field("SpriteAsset", &Text::SpriteAsset)
        .Field("OutlineColor", &Text::OutlineColor)
        .Field("OutlineWidth", &Text::OutlineWidth)
        .Range(0, 20);
    // Interactable goes through its accessors, while the colours, the target graphic and OnClick
    // are bound to the members themselves. Press is registered as a method, not as a field with a
    // value.
    r.Component<Button>("Button")
        .Field("Interactable", &Button::GetInteractable, &Button::SetInteractable)
        .Field("OnClick", &Button::OnClick)
        .Field("TargetGraphic", &Button::TargetGraphic)
        .Field("NormalColor", &Button::NormalColor)
        .Field("PressedColor", &Button::PressedColor)
        .Field("DisabledColor", &Button::DisabledColor)
        .Method("Press", &Button::Press);
    // Registered by name alone, with no fields bound.
    r.Component<EventSystem>("EventSystem");
    // Both colours start as white, which leaves the graphic's own colour unchanged when multiplied
    // in.
    r.Component<UIGradient>("UIGradient")
        .Field("LinearColor1", &UIGradient::LinearColor1)
        .Field("LinearColor2", &UIGradient::LinearColor2)
        .Field("Direction", &UIGradient::Direction);
    // Only the settings are bound; the drag origin, axes and frame stamp are runtime state. The
    // smallest Radius, 0.01, is 10.8 px on a 1080-wide portrait screen. A DeadZone of 1 makes any
    // drag short of full deflection read as 0.
    r.Component<Joystick>("Joystick")
        .Field("Radius", &Joystick::Radius)
        .Range(0.01, 1)
        .Field("DeadZone", &Joystick::DeadZone)
        .Range(0, 1)
        .Field("IgnoreUiPresses", &Joystick::IgnoreUiPresses);
}

}  // namespace Engine
