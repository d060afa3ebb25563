// Serialised fields and argument-free methods of the framework's ui area.
#include "framework/ui/UiWidgetTypes.h"

#include "framework/ui/ButtonClickFeedbacks.h"
#include "framework/ui/ColumnLayout.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/ProgressBarStepper.h"
#include "framework/ui/UiColorize.h"
#include "framework/ui/UseCountContainer.h"
#include "framework/ui/UseCountIcon.h"
#include "framework/ui/WorldPointFollower.h"
#include "platform/scene/TypeBuilder.h"

// Each chain names a component type and then its fields and methods. A Range belongs to the field
// named just before it, so the two must stay together when entries are added or moved. The strings
// are given separately from the C++ names, so renaming a member does not change the name it is
// registered under.
void RegisterUiWidgetTypes(Engine::TypeRegistry& registry) {
    using namespace Brindle::Scripts::UI;
    // The fill is registered through its getter and setter because _fillAmount is private and
    // SetProgress limits the value and redraws: 1.5 is stored as 1. If FilledImage is still empty
    // at that moment the redraw does nothing, and Awake draws the bar later.
    registry.Component<ProgressBar>("ProgressBar")
        .Field("FilledImage", &ProgressBar::FilledImage)
        .Field("ShowIconOnEdge", &ProgressBar::ShowIconOnEdge)
        .Field("EdgeIcon", &ProgressBar::EdgeIcon)
        .Field("_fillAmount", &ProgressBar::GetProgress, &ProgressBar::SetProgress)
        .Range(0, 1)
        .Method("Refresh", &ProgressBar::Refresh);
    // The step counts are left out: Awake resets them to one step with none filled, so they have
    // to come from code at run time.
    registry.Component<ProgressBarStepper>("ProgressBarStepper")
        .Field("StepperPrefab", &ProgressBarStepper::StepperPrefab)
        .Field("FilledImage", &ProgressBarStepper::FilledImage)
        .Field("ShowIconOnEdge", &ProgressBarStepper::ShowIconOnEdge)
        .Field("EdgeIcon", &ProgressBarStepper::EdgeIcon)
        .Method("PutSteppers", &ProgressBarStepper::PutSteppers)
        .Method("ClearSteppers", &ProgressBarStepper::ClearSteppers);
    registry.Component<UseCountIcon>("UseCountIcon").Field("FullImage", &UseCountIcon::FullImage);
    // _maxCount is bound straight to the member, so it has to stay accessible from this function,
    // and no setter runs as it does for the progress bar's fill.
    registry.Component<UseCountContainer>("UseCountContainer")
        .Field("IconPrefab", &UseCountContainer::IconPrefab)
        .Field("IconSpacing", &UseCountContainer::IconSpacing)
        .Field("_maxCount", &UseCountContainer::_maxCount)
        .Range(0, 1000)
        .Method("Initialize", &UseCountContainer::Initialize)
        .Method("AddOne", &UseCountContainer::AddOne)
        .Method("UseOne", &UseCountContainer::UseOne)
        .Method("UpdateUiImmediately", &UseCountContainer::UpdateUiImmediately)
        .Method("UpdateUiAnimated", &UseCountContainer::UpdateUiAnimated);
    // Within -3..3 the blend goes at most three quarters of the way to white or black; a fourth
    // step would complete it.
    registry.Component<UIColorize>("UIColorize")
        .Field("ColorImage", &UIColorize::ColorImage)
        .Field("UiColor", &UIColorize::UiColor)
        .Field("Shade", &UIColorize::Shade)
        .Range(-3, 3)
        .Method("ApplyColor", &UIColorize::ApplyColor);
    // The gradient reference is not registered, as the component finds it on its own object.
    registry.Component<UiColorizeGradient>("UiColorizeGradient")
        .Field("UiColor", &UiColorizeGradient::UiColor)
        .Field("BottomShade", &UiColorizeGradient::BottomShade)
        .Field("BottomAlpha", &UiColorizeGradient::BottomAlpha)
        .Range(0, 1)
        .Field("TopShade", &UiColorizeGradient::TopShade)
        .Field("TopAlpha", &UiColorizeGradient::TopAlpha)
        .Range(0, 1)
        .Method("ApplyColors", &UiColorizeGradient::ApplyColors);
    // The group has no set-up step of its own, so a new UiColor reaches the components below only
    // when ApplyColors is run.
    registry.Component<UiColorizeGroup>("UiColorizeGroup")
        .Field("UiColor", &UiColorizeGroup::UiColor)
        .Method("ApplyColors", &UiColorizeGroup::ApplyColors);
    // OnPointerDown clamps PressVolume as well, so a value set from code is also played within
    // 0..1.
    registry.Component<ButtonClickFeedbacks>("ButtonClickFeedbacks")
        .Field("PressSound", &ButtonClickFeedbacks::PressSound)
        .Field("PressVolume", &ButtonClickFeedbacks::PressVolume)
        .Range(0, 1);
    registry.Component<WorldPointFollower>("WorldPointFollower")
        .Field("Target", &WorldPointFollower::Target)
        .Field("Offset", &WorldPointFollower::Offset)
        .Field("KeepApart", &WorldPointFollower::KeepApart)
        .Field("AvoidTag", &WorldPointFollower::AvoidTag)
        .Field("AvoidHeight", &WorldPointFollower::AvoidHeight)
        .Range(0, 20)
        .Field("AvoidDepth", &WorldPointFollower::AvoidDepth)
        .Range(0, 20)
        .Field("BottomMargin", &WorldPointFollower::BottomMargin)
        .Range(0, 1920)
        .Field("CoveringAlpha", &WorldPointFollower::CoveringAlpha)
        .Range(0, 1);
    // The range covers Spacing only. A negative value overlaps the items: at -10 the next one
    // starts 10 above the bottom of the one before.
    registry.Component<ColumnLayout>("ColumnLayout")
        .Field("Items", &ColumnLayout::Items)
        .Field("Top", &ColumnLayout::Top)
        .Field("Spacing", &ColumnLayout::Spacing)
        .Range(-1000, 1000)
        .Method("Arrange", &ColumnLayout::Arrange);
}
