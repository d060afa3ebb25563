// The reference condition, the value observer's activation and the value setter's timing.
#include "framework/binding/ValueObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::ReferenceValue;

namespace {

using Rule = NumberValueComparisonRule;

// One row of the table. The loop runs Configure on a fresh condition, then Write, then evaluates,
// so a row depends on nothing but its own two functions.
struct ConditionCase {
    const char* Name;
    std::function<void(ReferenceCondition&)> Configure;  // sets up the reference and the rule
    std::function<void()> Write;                         // writes the tested value
    bool Passes;
};

// Values live for the whole table.
IntRef IntValue;
// These objects sit at namespace scope, so lambdas without captures can reach them and the
// pointers kept in a condition stay valid. Their values carry over from row to row, which is why a
// row that tests a value writes it first.
FloatRef FloatValue;
Float01Ref Float01Value;
BoolRef BoolValue;
Vector3Ref VectorValue;

// Starting point for the integer rows: they take a copy and change single fields, so the row shows
// exactly what differs from "at least 3".
ReferenceCondition IntAtLeast3() {
    ReferenceCondition c;
    c.Reference = &IntValue;
    c.HasCondition = true;
    c.ResponseIfNumberComparison = Rule::GreaterOrEqual;
    c.CompareToValueInt = 3;
    return c;
}

TEST(ReferenceCondition, PassesByKindRuleAndValue) {
    const ConditionCase cases[] = {
        {"int 2 >= 3", [](auto& c) { c = IntAtLeast3(); }, [] { IntValue.SetValue(2); }, false},
        {"int 3 >= 3", [](auto& c) { c = IntAtLeast3(); }, [] { IntValue.SetValue(3); }, true},
        {"int 4 >= 3", [](auto& c) { c = IntAtLeast3(); }, [] { IntValue.SetValue(4); }, true},
        {"int, no condition",
         [](auto& c) {
             c = IntAtLeast3();
             // 2 would fail "at least 3", so passing here shows that the rule is skipped
             // altogether when no condition is set.
             c.HasCondition = false;
         },
         [] { IntValue.SetValue(2); }, true},
        {"int < -1",
         [](auto& c) {
             c = IntAtLeast3();
             // A negative limit with a strict rule: -2 < -1 holds.
             c.ResponseIfNumberComparison = Rule::LessThan;
             c.CompareToValueInt = -1;
         },
         [] { IntValue.SetValue(-2); }, true},
        {"int rule 7",
         [](auto& c) {
             c = IntAtLeast3();
             // 7 matches no rule this table uses, and the result must be a failure. The value 5
             // would pass the "at least 3" that the copy started with, so falling back to that
             // rule would be noticed.
             c.ResponseIfNumberComparison = static_cast<Rule>(7);
         },
         [] { IntValue.SetValue(5); }, false},
        {"float 1 + 5e-7 == 1",
         [](auto& c) {
             // The difference is about 5e-7 and the tolerance at 1 is 1e-6, so the two count as
             // equal.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 1;
         },
         [] { FloatValue.SetValue(1.0000005f); }, true},
        {"float 1 + 1e-5 == 1",
         [](auto& c) {
             // The difference of 1e-5 is ten times the tolerance at 1, so equality fails.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 1;
         },
         [] { FloatValue.SetValue(1.00001f); }, false},
        // The tolerance is relative (a millionth of the larger value): at 1000 a thousandth is equal.
        {"float 1000.0008 == 1000",
         [](auto& c) {
             // Allowed here is 1000 x 1e-6 = 0.001, and the difference is about 0.0008. A fixed
             // tolerance of 1e-6 would reject this pair.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 1000;
         },
         [] { FloatValue.SetValue(1000.0008f); }, true},
        {"float 1000.0015 == 1000",
         [](auto& c) {
             // Counterpart of the row above: 0.0015 exceeds the 0.001 allowed at this size, so the
             // pair differs.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 1000;
         },
         [] { FloatValue.SetValue(1000.0015f); }, false},
        {"float 1 + 8e-7 == 1",
         [](auto& c) {
             // This row and the next enclose the limit at 1: 8e-7 is still inside the tolerance of
             // 1e-6.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 1;
         },
         [] { FloatValue.SetValue(1.0000008f); }, true},
        {"float 1 + 1.5e-6 == 1",
         [](auto& c) {
             // 1.5e-6 lies just outside the tolerance, so a limit widened to 2e-6 would be caught
             // here.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 1;
         },
         [] { FloatValue.SetValue(1.0000015f); }, false},
        {"float 1e-7 == 0 (no absolute slack)",
         [](auto& c) {
             // The larger of the two values is 1e-7, so the tolerance shrinks to 1e-13 and the
             // difference of 1e-7 is far too big. Next to zero, practically nothing but zero
             // itself is equal.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 0;
         },
         [] { FloatValue.SetValue(1e-7f); }, false},
        {"float 0 == 0",
         [](auto& c) {
             // With both values at zero the tolerance is zero too. The comparison has to accept a
             // difference equal to the tolerance, because a strict "less than" would make 0 differ
             // from 0.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::EqualTo;
             c.CompareToValueFloat = 0;
         },
         [] { FloatValue.SetValue(0.0f); }, true},
        {"float NaN <= 1",
         [](auto& c) {
             // Every ordered comparison with NaN is false, so the condition must fail. Writing
             // "less or equal" as "not greater" would turn this row into a pass.
             c.Reference = &FloatValue;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::LessOrEqual;
             c.CompareToValueFloat = 1;
         },
         [] { FloatValue.SetValue(std::nanf("")); }, false},
        {"float01 reads its own compare value",
         [](auto& c) {
             c.Reference = &Float01Value;
             c.HasCondition = true;
             c.ResponseIfNumberComparison = Rule::GreaterThan;
             // The two limits are chosen to give opposite answers: 0.6 > 0.9 is false and 0.6 >
             // 0.5 is true. The row passes only if the Float01 limit is the one that is read.
             c.CompareToValueFloat = 0.9f;
             c.CompareToValueFloat01 = 0.5f;
         },
         [] { Float01Value.SetValue(0.6f); }, true},
        {"bool rule False, false",
         [](auto& c) {
             // Bool rows leave the number rule at its default, since the bool rule alone decides
             // them. This rule passes when the value is false.
             c.Reference = &BoolValue;
             c.HasCondition = true;
             c.CompareToValueBool = BoolValueComparisonRule::False;
         },
         [] { BoolValue.SetValue(false); }, true},
        {"bool rule False, true",
         [](auto& c) {
             // Same rule with the opposite value, so the False rule cannot simply pass everything.
             c.Reference = &BoolValue;
             c.HasCondition = true;
             c.CompareToValueBool = BoolValueComparisonRule::False;
         },
         [] { BoolValue.SetValue(true); }, false},
        {"bool rule True, true",
         [](auto& c) {
             c.Reference = &BoolValue;
             c.HasCondition = true;
             c.CompareToValueBool = BoolValueComparisonRule::True;
         },
         [] { BoolValue.SetValue(true); }, true},
        {"vector with a condition",
         [](auto& c) {
             // Vectors have no rule to compare with. Even with a condition switched on, such a
             // reference passes, as does the empty reference in the last row.
             c.Reference = &VectorValue;
             c.HasCondition = true;
         },
         [] {
             VectorValue.SetValue({1, 2, 3});
         },
         true},
        {"empty reference", [](auto& c) { c.HasCondition = true; }, [] {}, true},
    };
    for (const auto& tc : cases) {
        // A new condition for each row keeps settings from leaking into the next one; the row's
        // name is printed on failure because the loop itself gives no hint which row it was.
        ReferenceCondition c;
        tc.Configure(c);
        tc.Write();
        EXPECT_EQ(c.ConditionPasses(), tc.Passes) << tc.Name;
    }
}

// An observer on `value` that counts its responses.
struct Observed {
    // Both references point into the test world, which owns the object and the observer. They must
    // not be used once the world or the object is gone.
    Engine::SceneObject& Object;
    ValueObserver& Observer;
    int Responses = 0;
};

// Sets up the observer before adding it to an active object, because adding enables it right away
// and that is when Reference and WaitUntilStart matter. The caller must keep the returned struct
// alive for as long as the observer can respond, since the listener writes to it.
std::unique_ptr<Observed> MakeObserver(Testing::TestWorld& tw, RefValue& value, bool waitUntilStart = true) {
    auto& o = tw.Create("Observer");
    auto observer = std::make_unique<ValueObserver>();
    observer->Reference = &value;
    observer->WaitUntilStart = waitUntilStart;
    // Taken before ownership moves into the object below; the unique_ptr is empty after that.
    auto* raw = observer.get();
    // Braces bind the two reference members directly. make_unique would use parentheses, which an
    // aggregate accepts only from C++20 on.
    auto result = std::unique_ptr<Observed>(new Observed{o, *raw});
    Observed* r = result.get();
    // The lambda captures the address of the heap object and not of the local smart pointer, so it
    // stays correct when the result is moved out to the caller.
    raw->OnReferenceChanged.AddListener([r] { ++r->Responses; });
    o.AddComponent(std::move(observer), Engine::detail::ComponentTypeOf<ValueObserver>());
    return result;
}

TEST(ValueObserver, AnswersFromTheFrameAfterItsFirstOnly) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value);
    // A setter in the same scene writing at set-up time.
    auto& setter = tw.Create("Setter").AddComponent<ValueSetter>();
    setter.Reference = &value;
    setter.IntValue = 3;
    // Written before the observer has had a frame, so it must not be counted; the total of 1
    // further down leaves no room for it.
    setter.SetValue();
    tw.Step();          // the observer's first frame
    // No frame runs between the end of the step and this write, so the observer must already be
    // listening when its first frame is over, not at the start of the second.
    value.SetValue(1);  // between frames: the first frame has ended
    EXPECT_EQ(obs->Responses, 1);
    tw.Step();
    value.SetValue(2);
    EXPECT_EQ(obs->Responses, 2);
}

TEST(ValueObserver, WithAConditionItAnswersOnlyTheWritesThatPassIt) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value, /*waitUntilStart=*/false);
    // The condition is filled in after the observer was enabled, so it has to be evaluated at each
    // write and not fixed when the observer subscribes.
    obs->Observer.HasCondition = true;
    obs->Observer.ResponseIfNumberComparison = Rule::GreaterOrEqual;
    obs->Observer.CompareToValueInt = 3;
    tw.Step();
    std::vector<int> answered;
    // A second listener beside the counting one records which values got through. Of 2, 3, 5, 1, 3
    // the rule "at least 3" drops the 2 and the 1, and the repeated 3 is answered again.
    obs->Observer.OnReferenceChanged.AddListener([&] { answered.push_back(value.Value()); });
    for (int v : {2, 3, 5, 1, 3}) value.SetValue(v);
    EXPECT_EQ(answered, (std::vector<int>{3, 5, 3}));
}

TEST(ValueObserver, WritesDuringTheFirstFrameAreIgnored) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value);
    struct WritesInUpdate : Engine::Component {
        IntRef* Value = nullptr;
        // Writes once per frame from inside the frame. In the first step 0 becomes 1 and is
        // ignored; in the second 1 becomes 2 and is answered.
        void Update() override { Value->SetValue(Value->Value() + 1); }
    };
    tw.Create("Writer").AddComponent<WritesInUpdate>().Value = &value;
    tw.Step();
    EXPECT_EQ(obs->Responses, 0) << "first frame";
    tw.Step();
    EXPECT_EQ(obs->Responses, 1) << "second frame";
}

TEST(ValueObserver, WithoutWaitingItAnswersFromEnable) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value, /*waitUntilStart=*/false);
    // No frame has run at this point, so a response can come only from a subscription made when
    // the component was enabled.
    value.SetValue(1);
    EXPECT_EQ(obs->Responses, 1);
}

TEST(ValueObserver, DeactivatedInItsFirstFrameItStillActivatesWhenEnabledLater) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value);
    struct DeactivatesInUpdate : Engine::Component {
        Engine::SceneObject* Target = nullptr;
        void Update() override {
            if (Target) Target->SetActive(false);
            // Clearing the target limits this to a single deactivation; later updates leave the
            // object alone.
            Target = nullptr;
        }
    };
    tw.Create("Hider").AddComponent<DeactivatesInUpdate>().Target = &obs->Object;
    // The observer's object is switched off during the very frame it is waiting through, so the
    // wait is cut short. The second step lets another frame pass while it is inactive.
    tw.Step();
    tw.Step();
    value.SetValue(1);
    EXPECT_EQ(obs->Responses, 0) << "inactive: unsubscribed";
    obs->Object.SetActive(true);
    // There is no step between the reactivation and this write, so the observer must activate on
    // being enabled and not begin a new one-frame wait.
    value.SetValue(2);
    EXPECT_EQ(obs->Responses, 1);
    EXPECT_TRUE(obs->Observer.IsActive());
}

TEST(ValueObserver, DisabledItIgnoresWritesAndEnabledAgainAnswers) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value);
    // These frames take the observer past its initial wait; otherwise the missing response after
    // disabling could be due to the wait alone.
    tw.Step(2);
    obs->Observer.SetEnabled(false);
    value.SetValue(1);
    EXPECT_EQ(obs->Responses, 0);
    obs->Observer.SetEnabled(true);
    value.SetValue(2);
    EXPECT_EQ(obs->Responses, 1);
}

TEST(ValueObserver, AnEmptyReferenceWarnsOnceAndNeverAnswers) {
    Testing::TestWorld tw;
    Engine::LogCapture log;
    auto& observer = tw.Create("Observer").AddComponent<ValueObserver>();
    // Adding the component already enabled it without a reference, which accounts for the one
    // warning. Disabling and enabling it again must not add a second.
    observer.SetEnabled(false);
    observer.SetEnabled(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST(ValueObserver, AnObserverWritingItsOwnReferenceRespondsOnce) {
    Testing::TestWorld tw;
    IntRef value;
    auto obs = MakeObserver(tw, value, /*waitUntilStart=*/false);
    // Trace: writing 5 calls the counting listener, then this one, which stores 6 inside the
    // notification. The nested notification is dropped with one warning, so the count stays at 1
    // and the 6 remains.
    obs->Observer.OnReferenceChanged.AddListener([&] { value.SetValue(value.Value() + 1); });
    Engine::LogCapture log;
    value.SetValue(5);
    EXPECT_EQ(obs->Responses, 1);
    EXPECT_EQ(value.Value(), 6);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST(ValueSetter, WritesTheFieldOfTheReferencesKind) {
    Testing::TestWorld tw;
    auto& setter = tw.Create("Setter").AddComponent<ValueSetter>();
    // The automatic write would come with the first frame, and this test never steps the world.
    // What the references hold at the end therefore comes from the explicit calls alone.
    setter.SetOn = ValueSetter::SetTime::Start;
    setter.IntValue = 4;
    setter.FloatValue = 2.5f;
    setter.Float01Value = 0.7f;
    setter.BoolValue = true;
    setter.Vector2Value = {1, 2};
    setter.Vector3Value = {1, 2, 3};
    setter.TransformValue = &setter.GetTransform();

    IntRef i;
    FloatRef f;
    Float01Ref f01;
    BoolRef b;
    Vector2Ref v2;
    Vector3Ref v3;
    TransformRef t;
    // One setter is pointed at each kind in turn while all its value fields stay filled in, so
    // picking the wrong field would show up in the checks. The list type is spelled out because it
    // cannot be deduced from pointers to different classes.
    for (RefValue* r : std::initializer_list<RefValue*>{&i, &f, &f01, &b, &v2, &v3, &t}) {
        setter.Reference = r;
        setter.SetValue();
    }
    EXPECT_EQ(i.Value(), 4);
    EXPECT_EQ(f.Value(), 2.5f);
    EXPECT_FLOAT_EQ(f01.Value(), 0.7f);
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(v2.Value(), (Engine::Vector2{1, 2}));
    EXPECT_EQ(v3.Value(), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(t.Value().Get(), &setter.GetTransform());

    setter.Float01Value = 3.0f;  // out of the edited range: the reference clamps it
    setter.Reference = &f01;
    setter.SetValue();
    EXPECT_EQ(f01.Value(), 1.0f);
    setter.Reference = nullptr;
    setter.SetValue();  // nothing to write: nothing happens
}

TEST(ValueSetter, WritesAtItsChosenTime) {
    Testing::TestWorld tw;
    struct Counter : Engine::Object {
        int Calls = 0;
        void Handle() { ++Calls; }
    };
    IntRef awake, enable, start;
    Counter ca, ce, cs;
    awake.OnValueChanged.Subscribe(&ca, &Counter::Handle);
    enable.OnValueChanged.Subscribe(&ce, &Counter::Handle);
    start.OnValueChanged.Subscribe(&cs, &Counter::Handle);
    auto& o = tw.Create("Setters");
    // The object stays inactive while the setters are added. On an active object, Awake and
    // OnEnable would run inside AddComponent, before the reference and the chosen time are set.
    o.SetActive(false);
    auto add = [&](IntRef& r, ValueSetter::SetTime when) {
        auto& s = o.AddComponent<ValueSetter>();
        s.Reference = &r;
        s.SetOn = when;
    };
    add(awake, ValueSetter::SetTime::Awake);
    add(enable, ValueSetter::SetTime::OnEnable);
    add(start, ValueSetter::SetTime::Start);
    // Activation runs Awake and OnEnable on the spot, so these two counters are checked before any
    // step, while the Start setter still has to wait.
    o.SetActive(true);
    EXPECT_EQ(ca.Calls, 1);
    EXPECT_EQ(ce.Calls, 1);
    EXPECT_EQ(cs.Calls, 0) << "start waits for the first frame";
    tw.Step();
    EXPECT_EQ(cs.Calls, 1);
    // Two more rounds of switching off and on: OnEnable writes in each of them, 1 + 2 = 3, while
    // Awake and Start happen once in a component's life and stay at 1.
    for (int i = 0; i < 2; ++i) {
        o.SetActive(false);
        o.SetActive(true);
        tw.Step();
    }
    EXPECT_EQ(ca.Calls, 1);
    EXPECT_EQ(ce.Calls, 3) << "every re-enable writes again";
    EXPECT_EQ(cs.Calls, 1);
}

}  // namespace
