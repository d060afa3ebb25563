/*
 * Supplies the scene tests with components, an asset, a struct and an enum, and ties the names
 * used in JSON test files to C++ members. RegisterTestTypes does the tying, so a registry has to
 * pass through it before a scene naming these types is loaded or saved. Probe carries the broad
 * mix of field kinds and its references and OnFire responses usually lead to a Counter, while
 * Finder looks for a Target and Generator repairs its own object through a Validate hook.
 * WriteText and ReadText move file contents byte for byte.
 */
#pragma once
// Small component and asset types with one field of every kind, registered for the scene tests.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/TypeBuilder.h"

namespace SceneTest {

// Jump is 5 and not 2, so a value mistaken for a position in the list shows up.
enum class Mode : int { Idle = 0, Run = 1, Jump = 5 };

class NumberAsset : public Engine::Asset {
public:
    float Value = 1.5f;
    // Same type as its holder, so assets can form chains or point back at themselves.
    Engine::Ref<NumberAsset> Next;
};

class Counter : public Engine::Component {
public:
    int Count = 0;
    void Increment() { ++Count; }
    void Reset() { Count = 0; }
};

struct Nested {
    int A = 3;
    Engine::Ref<Engine::SceneObject> Target;
    // Comparing vectors of Nested, such as Probe::Ns, needs this operator.
    bool operator==(const Nested& o) const { return A == o.A && Target == o.Target; }
};

class Probe : public Engine::Component {
public:
    bool B = false;
    int I = 7;
    // An 8-bit integer is a character type to C++ streams, so it prints as a number only after a
    // cast to int.
    int8_t Small = 0;
    uint16_t Unsigned = 0;
    float F = 0.25f;
    double D = 2.0;
    std::string S = "hello";
    Mode M = Mode::Idle;
    Engine::Vector2 V2{1, 2};
    Engine::Vector3 V3{};
    Engine::Color C{1, 1, 1, 1};
    Engine::Quaternion Q{};
    std::vector<int> Ints;
    std::array<float, 3> Arr{0, 0, 0};
    Nested N;
    std::vector<Nested> Ns;
    Engine::Ref<Engine::SceneObject> Obj;
    Engine::Ref<Engine::Transform> Tr;
    Engine::Ref<Counter> Comp;
    Engine::Ref<Engine::Template> Tmpl;
    Engine::Ref<NumberAsset> Num;
    Engine::ResponseList OnFire;
    // The 0 to 10 limit exists only in the registration; C++ code can store any float here.
    float Bounded = 0;

    float Speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    void Fire() { OnFire.Invoke(); }
    // Changes the asset itself, so every holder of a reference to it sees the new Value: 1.5
    // becomes 2.5. Without an asset nothing happens.
    void BumpAsset() {
        if (Num) Num->Value += 1;
    }
    // Destroys (deferred, as game code does) its object's Counter and first child.
    void Prune() {
        if (auto* counter = Owner().GetComponent<Counter>()) GetWorld().Destroy(*counter);
        if (!Owner().Children().empty()) GetWorld().Destroy(*Owner().Children()[0]);
    }

private:
    float _speed = 4;
};

// Awake looks up a component created later in the same file.
class Finder : public Engine::Component {
public:
    bool FoundAtAwake = false;
    void Awake() override;
};

class Target : public Engine::Component {
public:
    int Marker = 0;
};

// Its authoring check adds a missing Counter to the object.
class Generator : public Engine::Component {
public:
    float Interval = 1;
};

// Defined down here because it needs Target, which is declared after Finder.
inline void Finder::Awake() { FoundAtAwake = GetWorld().FindFirst<Target>() != nullptr; }

inline void RegisterTestTypes(Engine::TypeRegistry& r) {
    Engine::RegisterBuiltinTypes(r);
    r.Enum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Run", Mode::Run}, {"Jump", Mode::Jump}});
    r.Struct<Nested>("Nested").Field("A", &Nested::A).Field("Target", &Nested::Target);
    r.Asset<NumberAsset>("NumberAsset").Field("Value", &NumberAsset::Value).Field("Next", &NumberAsset::Next);
    r.Component<Counter>("Counter")
        .Field("Count", &Counter::Count)
        .Method("Increment", &Counter::Increment)
        .Method("Reset", &Counter::Reset);
    // Range names no field and goes by position, so it must stay directly after Bounded. The
    // private _speed is registered through its getter and setter instead of a member pointer.
    r.Component<Probe>("Probe")
        .Field("B", &Probe::B)
        .Field("I", &Probe::I)
        .Field("Small", &Probe::Small)
        .Field("Unsigned", &Probe::Unsigned)
        .Field("F", &Probe::F)
        .Field("D", &Probe::D)
        .Field("S", &Probe::S)
        .Field("M", &Probe::M)
        .Field("V2", &Probe::V2)
        .Field("V3", &Probe::V3)
        .Field("C", &Probe::C)
        .Field("Q", &Probe::Q)
        .Field("Ints", &Probe::Ints)
        .Field("Arr", &Probe::Arr)
        .Field("N", &Probe::N)
        .Field("Ns", &Probe::Ns)
        .Field("Obj", &Probe::Obj)
        .Field("Tr", &Probe::Tr)
        .Field("Comp", &Probe::Comp)
        .Field("Tmpl", &Probe::Tmpl)
        .Field("Num", &Probe::Num)
        .Field("OnFire", &Probe::OnFire)
        .Field("Bounded", &Probe::Bounded)
        .Range(0, 10)
        .Field("_speed", &Probe::Speed, &Probe::SetSpeed)
        .Method("Fire", &Probe::Fire)
        .Method("BumpAsset", &Probe::BumpAsset)
        .Method("Prune", &Probe::Prune);
    r.Component<Finder>("Finder");
    r.Component<Target>("Target").Field("Marker", &Target::Marker);
    r.Component<Generator>("Generator")
        .Field("Interval", &Generator::Interval)
        .Validate([](Generator& g, Engine::AuthoringContext& ctx) {
            // Adds the Counter only when it is missing, so a second run changes nothing and
            // reports no change.
            if (!g.Owner().GetComponent<Counter>()) {
                g.Owner().AddComponent<Counter>();
                ctx.MarkChanged();
            }
            if (g.Interval <= 0) ctx.Problem("Interval must be above 0");
        });
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create folders, so the parents must exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the caller reads it.
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace SceneTest
