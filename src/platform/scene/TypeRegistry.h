#pragma once
// The one list of component, asset, struct and enum types that content files may name. Each type
// declares its serialised fields (name, value type, default = the value a fresh instance has) and
// its public argument-free methods (targets of response-list bindings and authoring operations).
// The scene loader, the content tool (arcade-tool) and the developer overlay all read this registry.
//
// Registering a type (one short declarative block per type, in its area's Register<Area>Types,
// declared in the area's <Area>Types.h; the file that registers includes TypeBuilder.h):
//
//   void RegisterPhysicsTypes(Engine::TypeRegistry& r) {
//       r.Component<BoxCollider>("BoxCollider")
//           .Base<Collider>()                                    // inherit Collider's fields/methods
//           .Field("Size", &BoxCollider::Size)                  // public field: member pointer
//           .Field("IsTrigger", &BoxCollider::IsTrigger);
//       r.Component<Door>("Door")
//           .Field("_openAngle", &Door::OpenAngle, &Door::SetOpenAngle)   // private: getter + setter
//           .Field("Speed", &Door::Speed).Range(0, 100)          // optional bounds checked on load
//           .Method("Open", &Door::Open)                         // public, argument-free
//           .Validate([](Door& d, Engine::AuthoringContext& ctx) { ... });  // authoring check/fix-up
//       r.Asset<FloatVariable>("FloatVariable").Field("InitialValue", &FloatVariable::InitialValue);
//       r.Struct<IncrementalValue>("IncrementalValue").Field("UseType", &IncrementalValue::UseType);
//       r.Enum<ResourceType>("ResourceType", {{"Type0", ResourceType::Type0}, {"Type1", ResourceType::Type1}});
//   }
//
// Private fields serialise under their own name (`_camelCase`). Either give a getter/setter pair
// (member functions or lambdas taking `const T&` / `T&, V`), or let the registering function see
// the member: `friend void RegisterLevelTypes(Engine::TypeRegistry&);` in the class (include the
// area's <Area>Types.h first), then
// `.Field("_speed", &Door::_speed)`.
//
// Class templates register once per argument; a value struct such as a variable reference:
//   r.Struct<GenericReference<float>>("FloatReference")
//       .Field("UseConstant", &GenericReference<float>::UseConstant)
//       .Field("ConstantValue", &GenericReference<float>::ConstantValue)
//       .Field("Variable", &GenericReference<float>::Variable);   // Ref<FloatVariable>: an asset path
//
// Field value types: see FieldCodec.h (numbers, bools, strings, enums, vectors, colours,
// quaternions, lists, arrays, registered structs, Ref<> to objects/transforms/components/assets,
// ResponseList). Structs and enums used as field types must be registered too (any order: they
// are looked up when a file is read).
//
// Where registration happens: see BuiltinTypes.h (engine-layer modules); each game library has its
// own RegisterXxxTypes, called by the programs that link it. Registration is explicit — no static self-registering objects, which static
// libraries would drop.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/FieldValue.h"

namespace Engine {

class World;

enum class TypeKind : uint8_t { Component, Asset, Struct, Enum };

// Instances are passed around as `void*`: for Object-derived types (components, assets) the
// pointer is the `Object*` of the instance, for plain structs the struct's own address.
struct FieldInfo {
    std::string Name;
    const ValueDesc* Type = nullptr;
    std::optional<double> Min;  // inclusive bounds for number fields (Range)
    std::optional<double> Max;
    // Written even when it equals the default (for values whose meaning depends on load order,
    // such as a UI element's anchored position next to its transform).
    bool AlwaysWrite = false;
    InlineFunction<bool(void* instance, const Json& value, ReadContext& ctx, const std::string& path)> Read;
    InlineFunction<Json(const void* instance, WriteContext& ctx)> Write;
    // Empty when the value type can hold no reference.
    InlineFunction<void(void* instance, const ReferenceMap& map, const TypeRegistry& types)> Remap;
};

struct MethodInfo {
    std::string Name;
    InlineFunction<void(void* instance)> Invoke;
};

struct EnumValue {
    std::string Name;
    int64_t Value = 0;
};

// Authoring checks and operations (arcade-tool validate/run): problems are reported, changes
// (added components, filled fields) mark the file for writing back.
class AuthoringContext {
public:
    explicit AuthoringContext(World* world = nullptr) : _world(world) {}
    World* GetWorld() const { return _world; }
    void Problem(std::string reason) { _problems.push_back(std::move(reason)); }
    void MarkChanged() { _changed = true; }
    bool Changed() const { return _changed; }
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    World* _world = nullptr;
    std::vector<std::string> _problems;
    bool _changed = false;
};

struct TypeInfo {
    std::string Name;
    TypeKind Kind = TypeKind::Struct;
    std::type_index Cpp = typeid(void);
    std::vector<FieldInfo> Fields;  // registration order = file order on save
    std::vector<MethodInfo> Methods;
    std::vector<EnumValue> EnumValues;
    std::vector<std::function<void(void* instance, AuthoringContext& ctx)>> Validators;

    // Components.
    std::function<std::unique_ptr<Engine::Component>()> CreateComponent;  // null if abstract
    const ComponentType* EngineType = nullptr;
    // Assets.
    std::function<std::unique_ptr<Engine::Asset>()> CreateAsset;
    // Components and assets: whether an object is of this type (or derived from it).
    std::function<bool(const Object&)> IsInstance;
    // Structs: a fresh default value (for defaults) and its deleter.
    std::function<std::shared_ptr<void>()> CreateStruct;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const EnumValue* FindEnum(std::string_view name) const;
    const EnumValue* FindEnum(int64_t value) const;
    // The serialised fields of a fresh instance ({} for abstract types and enums); computed once.
    const Json& Defaults(const TypeRegistry& types) const;

    // Instance pointer helpers (see the note on FieldInfo).
    static void* InstancePtr(Object& o) { return static_cast<void*>(&o); }
    static const void* InstancePtr(const Object& o) { return static_cast<const void*>(&o); }

private:
    mutable std::shared_ptr<const Json> _defaults;  // made on first use
};

namespace detail {
// Whether a number is inside the field's declared range; a value outside it is reported as a
// warning (the range is the designer's slider, not a rule) and the caller still loads it.
bool CheckRange(const FieldInfo& f, const Json& value, ReadContext& ctx, const std::string& path);
// The C++ name of a type as people read it ("Game::DoorLock", not "N4Game8DoorLockE").
std::string DemangledName(std::type_index type);
void MissingBase(const std::string& type, std::type_index base);
}  // namespace detail

// Chainable declaration of one type's fields and methods (TypeBuilder.h: only the files that
// register types include the value codecs it instantiates).
template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // A component type (T derives from Engine::Component). Abstract types register for their
    // fields and methods (to be inherited with Base<T>() and to resolve Ref<T>), but cannot be placed.
    template <class T>
    TypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "Component<T>: T must derive from Engine::Component");
        TypeInfo& info = AddType(std::move(name), TypeKind::Component, typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.CreateComponent = [] { return std::unique_ptr<Engine::Component>(std::make_unique<T>()); };
            info.EngineType = &detail::ComponentTypeOf<T>();
        }
        info.IsInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        return TypeBuilder<T>(*this, info);
    }

    // A scriptable asset type (T derives from Engine::Asset).
    template <class T>
    TypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_base_of_v<Engine::Asset, T>, "Asset<T>: T must derive from Engine::Asset");
        TypeInfo& info = AddType(std::move(name), TypeKind::Asset, typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.CreateAsset = [] { return std::unique_ptr<Engine::Asset>(std::make_unique<T>()); };
        }
        info.IsInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        return TypeBuilder<T>(*this, info);
    }

    // A plain value type with fields of its own, used inside components and assets.
    template <class T>
    TypeBuilder<T> Struct(std::string name) {
        static_assert(!std::is_base_of_v<Object, T>, "Struct<T>: objects register as Component or Asset");
        TypeInfo& info = AddType(std::move(name), TypeKind::Struct, typeid(T));
        info.CreateStruct = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        return TypeBuilder<T>(*this, info);
    }

    // An enum with its names (read by name or by value, written by name).
    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        TypeInfo& info = AddType(std::move(name), TypeKind::Enum, typeid(E));
        for (const auto& [n, v] : values) info.EnumValues.push_back({n, static_cast<int64_t>(v)});
    }
    // An enum whose values run from 0 to count - 1 and whose names come from its own table
    // (nameOf(value)), so the names are written once, beside the enum.
    template <class E, class NameOf>
    void EnumSequence(std::string name, int count, NameOf nameOf) {
        static_assert(std::is_enum_v<E>);
        TypeInfo& info = AddType(std::move(name), TypeKind::Enum, typeid(E));
        for (int i = 0; i < count; ++i) info.EnumValues.push_back({std::string(nameOf(static_cast<E>(i))), i});
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The most derived registered type of an object (by its dynamic type; then the nearest
    // registered base, so an unregistered subclass still saves as its base).
    const TypeInfo* TypeOf(const Object& object) const;
    // The name to show people for an instance's type: its registered name, else the C++ name.
    std::string NameOf(const Object& object) const;
    const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return _types; }

    // "float", "list<int>", "Ref<BoxCollider>"... for messages and tools.
    std::string Describe(const ValueDesc& value) const;

    // Field access by name on a live instance; problems go to `ctx`. False for unknown fields.
    bool SetField(Object& instance, std::string_view field, const Json& value, ReadContext& ctx,
                  const std::string& path) const;
    // All registered fields of an object, in registration order.
    Json WriteFields(const Object& instance, WriteContext& ctx) const;
    // Calls a registered argument-free method. False (nothing called) when the type or method is unknown.
    bool Invoke(Object& instance, std::string_view method) const;

    // Points every Ref field of `component` that targets an original of `map` at its copy. World's
    // Instantiate runs this for every copied component (see InstallReferenceRemapper).
    void RemapReferences(Object& instance, const ReferenceMap& map) const;
    // Makes World::Instantiate remap registered Ref fields generically. The registry must outlive the world.
    void InstallReferenceRemapper(World& world) const;

private:
    template <class T>
    friend class TypeBuilder;
    TypeInfo& AddType(std::string name, TypeKind kind, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

}  // namespace Engine
