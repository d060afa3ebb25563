// Serialised fields and argument-free methods of the framework's binding area: reference values,
// observers and setters, game events and their listeners, reference value texts.
#include "framework/binding/BindingTypes.h"

#include "framework/binding/GameEvent.h"
#include "framework/binding/RefValue.h"
#include "framework/binding/RefValueText.h"
#include "framework/binding/ValueObserver.h"
#include "platform/scene/TypeBuilder.h"

using namespace Brindle::Scripts::ReferenceValue;
using namespace Brindle::Scripts::ScriptableEvent;
using Brindle::Scripts::UI::RefValueText;

namespace {

// The condition's fields live in a shared base; the registry wants them as members of T.
template <class T, class V>
V T::*Member(V ReferenceCondition::*member) {
    // Turns a pointer to a base member into a pointer to the same member seen through T. It
    // compiles only while ReferenceCondition is an unambiguous, non-virtual base of T. V is
    // deduced from the argument, so callers name just T.
    return static_cast<V T::*>(member);
}

// Shared by ValueObserver and GameEventListener, so both register the comparison settings under
// the same names. Range(0, 1) belongs to the field named just before it, CompareToValueFloat01, so
// a field inserted between the two would take over the limit.
template <class T>
void ComparisonFields(Engine::TypeBuilder<T>& b) {
    b.Field("ResponseIfNumberComparison", Member<T>(&ReferenceCondition::ResponseIfNumberComparison))
        .Field("CompareToValueBool", Member<T>(&ReferenceCondition::CompareToValueBool))
        .Field("CompareToValueFloat", Member<T>(&ReferenceCondition::CompareToValueFloat))
        .Field("CompareToValueFloat01", Member<T>(&ReferenceCondition::CompareToValueFloat01))
        .Range(0, 1)
        .Field("CompareToValueInt", Member<T>(&ReferenceCondition::CompareToValueInt));
}

}  // namespace

// The quoted strings are the names that scene and asset files use. A C++ member can be renamed by
// changing its pointer here, but changing a string breaks the link to files that already contain
// it.
void RegisterBindingTypes(Engine::TypeRegistry& r) {
    // Names are paired with enumerators by hand, so a new comparison rule needs an entry here too.
    r.Enum<NumberValueComparisonRule>("NumberValueComparisonRule",
                                      {{"LessThan", NumberValueComparisonRule::LessThan},
                                       {"LessOrEqual", NumberValueComparisonRule::LessOrEqual},
                                       {"EqualTo", NumberValueComparisonRule::EqualTo},
                                       {"GreaterOrEqual", NumberValueComparisonRule::GreaterOrEqual},
                                       {"GreaterThan", NumberValueComparisonRule::GreaterThan}});
    r.Enum<BoolValueComparisonRule>("BoolValueComparisonRule", {{"True", BoolValueComparisonRule::True},
                                                                {"False", BoolValueComparisonRule::False}});
    // A nested type is registered with its outer class in the name, as is
    // RefValueText.RefValueTextElement below.
    r.Enum<ValueSetter::SetTime>("ValueSetter.SetTime", {{"Awake", ValueSetter::SetTime::Awake},
                                                         {"OnEnable", ValueSetter::SetTime::OnEnable},
                                                         {"Start", ValueSetter::SetTime::Start}});
    // Selects the source of a listener's delay: its own FloatDelay or the asset in RefDelay.
    r.Enum<FloatOrFloatRef>("FloatOrFloatRef",
                            {{"Float", FloatOrFloatRef::Float}, {"RefValue", FloatOrFloatRef::RefValue}});

    // The held values are not serialised: every run starts blank.
    r.Asset<RefValue>("RefValue").Method("ValueHasChanged", &RefValue::ValueHasChanged);
    // The typed references register no fields or methods of their own and name RefValue,
    // registered just above, as their base.
    r.Asset<BoolRef>("BoolRef").Base<RefValue>();
    r.Asset<IntRef>("IntRef").Base<RefValue>();
    r.Asset<FloatRef>("FloatRef").Base<RefValue>();
    r.Asset<Float01Ref>("Float01Ref").Base<RefValue>();
    r.Asset<Vector2Ref>("Vector2Ref").Base<RefValue>();
    r.Asset<Vector3Ref>("Vector3Ref").Base<RefValue>();
    r.Asset<TransformRef>("TransformRef").Base<RefValue>();

    // The builder is kept in a variable because ComparisonFields has to add its fields in the
    // middle of the chain.
    auto observer = r.Component<ValueObserver>("ValueObserver");
    // Reference and HasCondition are declared in ReferenceCondition and therefore go through
    // Member, while WaitUntilStart is the observer's own and is passed directly.
    observer.Field("Reference", Member<ValueObserver>(&ReferenceCondition::Reference))
        .Field("WaitUntilStart", &ValueObserver::WaitUntilStart)
        .Field("HasCondition", Member<ValueObserver>(&ReferenceCondition::HasCondition));
    ComparisonFields(observer);
    observer.Field("OnReferenceChanged", &ValueObserver::OnReferenceChanged)
        .Method("ResponseToValueChange", &ValueObserver::ResponseToValueChange)
        .Validate([](ValueObserver& o, Engine::AuthoringContext& ctx) {
            if (!o.Reference) ctx.Problem("ValueObserver has no Reference to watch");
        });

    // There is one value field for each kind of reference, and all of them are registered whatever
    // Reference points to. As above, the range applies only to the field before it, Float01Value.
    r.Component<ValueSetter>("ValueSetter")
        .Field("Reference", &ValueSetter::Reference)
        .Field("SetOn", &ValueSetter::SetOn)
        .Field("IntValue", &ValueSetter::IntValue)
        .Field("FloatValue", &ValueSetter::FloatValue)
        .Field("Float01Value", &ValueSetter::Float01Value)
        .Range(0, 1)
        .Field("BoolValue", &ValueSetter::BoolValue)
        .Field("Vector3Value", &ValueSetter::Vector3Value)
        .Field("Vector2Value", &ValueSetter::Vector2Value)
        .Field("TransformValue", &ValueSetter::TransformValue)
        .Method("SetValue", &ValueSetter::SetValue);

    // Only methods are registered for this asset, so an event file carries no settings of its own.
    r.Asset<GameEvent>("GameEvent").Method("Raise", &GameEvent::Raise).Method("Initialize", &GameEvent::Initialize);

    // Split around ComparisonFields in the same way as the observer, with the inherited condition
    // fields again converted by Member.
    auto listener = r.Component<GameEventListener>("GameEventListener");
    listener.Field("Event", &GameEventListener::Event)
        .Field("UseDelay", &GameEventListener::UseDelay)
        .Field("DelayType", &GameEventListener::DelayType)
        .Field("FloatDelay", &GameEventListener::FloatDelay)
        .Field("RefDelay", &GameEventListener::RefDelay)
        .Field("HasCondition", Member<GameEventListener>(&ReferenceCondition::HasCondition))
        .Field("Reference", Member<GameEventListener>(&ReferenceCondition::Reference));
    ComparisonFields(listener);
    listener.Field("Response", &GameEventListener::Response)
        .Method("OnEventRaised", &GameEventListener::OnEventRaised)
        .Method("GiveResponse", &GameEventListener::GiveResponse)
        .Validate([](GameEventListener& l, Engine::AuthoringContext& ctx) {
            if (!l.Event) ctx.Problem("GameEventListener has no Event");
            // An empty RefDelay matters only when the delay is in use and set to come from a
            // reference. With UseDelay on and DelayType RefValue it is reported; with UseDelay
            // off, or DelayType Float, the same empty field passes.
            if (l.UseDelay && l.DelayType == FloatOrFloatRef::RefValue && !l.RefDelay) {
                ctx.Problem("GameEventListener reads its delay from an empty RefDelay");
            }
        });

    // Has no fields or methods to register, but still needs this entry so that scene files can
    // name it.
    r.Component<GameEventsInitializer>("GameEventsInitializer");
    r.Component<GameEventCaller>("GameEventCaller")
        .Field("Event", &GameEventCaller::Event)
        .Method("Raise", &GameEventCaller::Raise);

    // Describes one entry of the Elements list, which the component below registers as a field.
    r.Struct<RefValueText::RefValueTextElement>("RefValueText.RefValueTextElement")
        .Field("Prefix", &RefValueText::RefValueTextElement::Prefix)
        .Field("Reference", &RefValueText::RefValueTextElement::Reference)
        .Field("DecimalCount", &RefValueText::RefValueTextElement::DecimalCount)
        .Field("Suffix", &RefValueText::RefValueTextElement::Suffix)
        .Field("AutoUpdate", &RefValueText::RefValueTextElement::AutoUpdate);
    r.Component<RefValueText>("RefValueText")
        .Field("Elements", &RefValueText::Elements)
        .Method("UpdateText", &RefValueText::UpdateText)
        .Validate([](RefValueText& t, Engine::AuthoringContext& ctx) {
            // The Text is looked up on the component's own object, so one on a child or parent
            // does not satisfy this check.
            if (!t.Owner().GetComponent<Engine::Text>()) ctx.Problem("RefValueText needs a Text on its object");
            for (const auto& e : t.Elements) {
                const RefValue* value = e.Reference.Get();
                // A dynamic_cast of a null pointer yields null, so an empty reference fails all
                // three casts and is reported like one of the wrong type. For elements holding an
                // IntRef, nothing and a Vector3Ref, the loop reports two problems, each identified
                // by the element's Prefix. A further numeric reference type would have to be added
                // to this test and to the message.
                if (!dynamic_cast<const IntRef*>(value) && !dynamic_cast<const FloatRef*>(value) &&
                    !dynamic_cast<const Float01Ref*>(value)) {
                    ctx.Problem("RefValueText element \"" + e.Prefix + "\" needs an IntRef, FloatRef or Float01Ref");
                }
            }
        });
}
