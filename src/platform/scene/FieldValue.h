#pragma once
// What a serialised field holds and the contexts it is read and written in, without the JSON
// library's whole header: files that only name fields, types and contexts include this one;
// the codecs that read and write values (FieldCodec.h) bring the library in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class ContentFolder;

// Ordered, so files keep their key order and saves list fields in registration order.
using Json = nlohmann::ordered_json;

class SceneObject;
class Transform;
class Component;
class Asset;
class Template;
class TypeRegistry;
struct TypeInfo;

enum class ValueKind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Vector2Int,
    Vector3Int,
    Color,
    Quaternion,
    List,
    Struct,
    ObjectRef,
    TransformRef,
    ComponentRef,
    AssetRef,
    TemplateRef,
    Responses,
};

// What a field holds, for tools and the developer overlay. `Target` is the C++ type of the enum,
// struct or referenced component/asset (look its name up in the registry); `Element` the item of a list.
struct ValueDesc {
    ValueKind Kind = ValueKind::Int;
    std::type_index Target = typeid(void);
    const ValueDesc* Element = nullptr;
    size_t FixedSize = 0;  // array<T, N>: N; 0 for growable lists
    bool IsUnsigned = false;
};

// Loader side of reading a value: resolves references and collects problems. Paths are JSON paths
// such as `objects[2].components[0].fields.Speed`.
class ReadContext {
public:
    explicit ReadContext(const TypeRegistry& types) : Types(types) {}
    virtual ~ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const TypeRegistry& Types;

    virtual void Problem(const std::string& path, std::string reason) = 0;
    // Something a designer should look at that still loads (a value outside a slider's range).
    virtual void Warning(const std::string& path, std::string reason) { (void)path, (void)reason; }
    // The folder that file paths in content are relative to; null when there is none.
    virtual const ContentFolder* Content() const { return nullptr; }
    // An object reference (id or {"object", "path"}); null without a problem for JSON null. Reports and
    // returns null for a dangling or malformed reference.
    virtual SceneObject* ResolveObject(const Json& value, const std::string& path) = 0;
    // An asset reference (path or name); null without a problem for JSON null.
    virtual Asset* ResolveAsset(const Json& value, const std::string& path) = 0;
};

// Writer side: turns objects and assets back into their references.
class WriteContext {
public:
    explicit WriteContext(const TypeRegistry& types) : Types(types) {}
    virtual ~WriteContext() = default;
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    const TypeRegistry& Types;
    // Null when the object is outside what is being written (the reference cannot be kept).
    virtual Json ObjectRef(const SceneObject* object) = 0;
    virtual Json AssetRef(const Asset* asset) = 0;
};

}  // namespace Engine
