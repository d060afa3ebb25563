/*
 * Keeps the table of registered types and uses it to read, write, invoke and remap values by name.
 * AddType fills two indexes, by name and by C++ type, over one list of TypeInfo records, and the
 * calls on a live object go through TypeOf to reach that object's fields and methods. The detail
 * helpers convert between JSON and single values; structs recurse through the field callbacks of
 * their own TypeInfo. Bad input is reported to the ReadContext with a path, and the reader returns
 * false. Base types must be registered before types that copy from them, and enums and structs
 * before values of them are read.
 */
#include "platform/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/assets/Template.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/CloseNames.h"
#include "platform/scene/FieldCodec.h"

namespace Engine {

// ---- TypeInfo ----

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    // Field names are unique when declared through TypeBuilder, whose Add replaces a field of the
    // same name, so the first match is the only one. The pointer refers into Fields and must not
    // be kept while more fields are being added.
    for (const auto& f : Fields) {
        if (f.Name == name) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& m : Methods) {
        if (m.Name == name) return &m;
    }
    return nullptr;
}

const EnumValue* TypeInfo::FindEnum(std::string_view name) const {
    for (const auto& v : EnumValues) {
        if (v.Name == name) return &v;
    }
    return nullptr;
}

// When two names share one value the first declared wins, so WriteEnum saves an aliased value
// under that first name.
const EnumValue* TypeInfo::FindEnum(int64_t value) const {
    for (const auto& v : EnumValues) {
        if (v.Value == value) return &v;
    }
    return nullptr;
}

// Creates a temporary instance, writes its fields to JSON and caches the result. Later calls
// return the cached object, so call this only once the type's fields are declared. A type with no
// create function, such as an enum, gets an empty object.
const Json& TypeInfo::Defaults(const TypeRegistry& types) const {
    if (_defaults) return *_defaults;
    Json out = Json::object();
    NullWriteContext ctx(types);
    // These three owners keep the temporary instance alive until its fields are written below;
    // instance is only a borrowed pointer to whichever one was filled.
    std::unique_ptr<Engine::Component> component;
    std::unique_ptr<Engine::Asset> asset;
    std::shared_ptr<void> value;
    const void* instance = nullptr;
    if (CreateComponent) {
        component = CreateComponent();
        instance = InstancePtr(*component);
    } else if (CreateAsset) {
        asset = CreateAsset();
        instance = InstancePtr(*asset);
    } else if (CreateStruct) {
        // A struct is passed as its plain address, while components and assets go through
        // InstancePtr, because the field callbacks cast types derived from Object back through
        // Object and other types directly.
        value = CreateStruct();
        instance = value.get();
    }
    if (instance) {
        for (const auto& f : Fields) out[f.Name] = f.Write(instance, ctx);
    }
    _defaults = std::make_shared<const Json>(std::move(out));
    return *_defaults;
}

// ---- TypeRegistry ----

TypeInfo& TypeRegistry::AddType(std::string name, TypeKind kind, std::type_index type) {
    // A repeated name reuses the existing record in place, so the pointers already held by _types
    // and _byName, and by a TypeBuilder, still refer to a live TypeInfo.
    if (auto it = _byName.find(name); it != _byName.end()) {
        Log::Error("Type \"" + name + "\" is registered twice; the later registration replaces it");
        TypeInfo& info = *it->second;
        // Must come before the reset: info.Cpp still holds the old C++ type here, and without the
        // erase that type would go on finding a record that now describes another.
        _byType.erase(info.Cpp);
        info = TypeInfo{};
        info.Name = std::move(name);
        info.Kind = kind;
        info.Cpp = type;
        _byType[type] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->Name = std::move(name);
    info->Kind = kind;
    info->Cpp = type;
    // The reference is taken before the move because the unique_ptr is empty afterwards. The
    // record itself stays at the same heap address when _types grows, so both indexes can hold
    // plain pointers to it.
    TypeInfo& ref = *info;
    _types.push_back(std::move(info));
    _byName[ref.Name] = &ref;
    _byType[type] = &ref;
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// Looks up the object's dynamic type first and falls back to a registered base, so an instance of
// an unregistered subclass can still be read and written with its base's fields. Returns null when
// no registered type matches.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(object)))) return exact;
    // Nearest registered base: the matching type with the most fields is the most derived one
    // (bases are copied into subclasses), registration order breaks ties.
    const TypeInfo* best = nullptr;
    for (const auto& t : _types) {
        if (t->IsInstance && t->IsInstance(object)) {
            if (!best || t->Fields.size() > best->Fields.size()) best = t.get();
        }
    }
    return best;
}

// Unlike TypeOf this does not fall back to a base: an unregistered subclass is reported under its
// own C++ name, not under the name of the base that handles it.
std::string TypeRegistry::NameOf(const Object& object) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(object)))) return exact->Name;
    return detail::DemangledName(typeid(object));
}

// Builds the readable name of a value type, recursing into list elements. A FixedSize of 0 means a
// list of free length: a float element gives "list<float>", and with FixedSize 4 it gives
// "array<float, 4>".
std::string TypeRegistry::Describe(const ValueDesc& v) const {
    auto nameOf = [&](std::type_index t) { return detail::TypeNameOf(*this, t); };
    switch (v.Kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return v.IsUnsigned ? "unsigned int" : "int";
        case ValueKind::Float: return "float";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Enum: return "enum " + nameOf(v.Target);
        case ValueKind::Vector2: return "Vector2";
        case ValueKind::Vector3: return "Vector3";
        case ValueKind::Vector4: return "Vector4";
        case ValueKind::Vector2Int: return "Vector2Int";
        case ValueKind::Vector3Int: return "Vector3Int";
        case ValueKind::Color: return "Color";
        case ValueKind::Quaternion: return "Quaternion";
        case ValueKind::List:
            return (v.FixedSize ? "array<" : "list<") + (v.Element ? Describe(*v.Element) : std::string("?")) +
                   (v.FixedSize ? ", " + std::to_string(v.FixedSize) : std::string()) + ">";
        case ValueKind::Struct: return nameOf(v.Target);
        case ValueKind::ObjectRef: return "Ref<SceneObject>";
        case ValueKind::TransformRef: return "Ref<Transform>";
        case ValueKind::ComponentRef:
        case ValueKind::AssetRef:
        case ValueKind::TemplateRef: return "Ref<" + nameOf(v.Target) + ">";
        case ValueKind::Responses: return "ResponseList";
    }
    return "?";
}

// Returns false for an unknown type or field, after reporting a problem, or when the field's codec
// refuses the value.
bool TypeRegistry::SetField(Object& instance, std::string_view field, const Json& value, ReadContext& ctx,
                            const std::string& path) const {
    const TypeInfo* type = TypeOf(instance);
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) {
        ctx.Problem(path,
                    "unknown field \"" + std::string(field) + "\"" + (type ? " on type " + type->Name : std::string()));
        return false;
    }
    // The result is ignored on purpose: a value outside the range only gives a warning and is
    // still loaded by the Read that follows.
    detail::CheckRange(*f, value, ctx, path);
    return f->Read(TypeInfo::InstancePtr(instance), value, ctx, path);
}

// Writes each field of the type, including those that hold their default; the AlwaysWrite flag is
// not consulted here. An object of no known type gives an empty JSON object.
Json TypeRegistry::WriteFields(const Object& instance, WriteContext& ctx) const {
    Json out = Json::object();
    const TypeInfo* type = TypeOf(instance);
    if (!type) return out;
    for (const auto& f : type->Fields) out[f.Name] = f.Write(TypeInfo::InstancePtr(instance), ctx);
    return out;
}

// Returns false without calling anything when the object's type or the method is unknown; true
// means only that the method ran, as its own result is discarded.
bool TypeRegistry::Invoke(Object& instance, std::string_view method) const {
    const TypeInfo* type = TypeOf(instance);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) return false;
    m->Invoke(TypeInfo::InstancePtr(instance));
    return true;
}

void TypeRegistry::RemapReferences(Object& instance, const ReferenceMap& map) const {
    const TypeInfo* type = TypeOf(instance);
    if (!type) return;
    for (const auto& f : type->Fields) {
        // TypeBuilder sets Remap only for fields whose codec may hold references, so an empty
        // callback means there is nothing to remap and calling it would throw.
        if (f.Remap) f.Remap(TypeInfo::InstancePtr(instance), map, *this);
    }
}

void TypeRegistry::InstallReferenceRemapper(World& world) const {
    // The callback captures this registry by pointer, so the registry must outlive the world's use
    // of it.
    world.SetReferenceRemapper([this](Engine::Component& c, const ReferenceMap& map) { RemapReferences(c, map); });
}

// ---- helpers used by the codecs ----

namespace detail {

// Returns false only for a number outside the inclusive bounds, and never changes the value.
// Anything that is not a number passes, since the codec reports a wrong kind itself. With Range(0,
// 10), 10 passes and 12 gives the warning "value 12 is outside the designer's range 0 to 10". A
// bound that is not set is printed as -1e300 or 1e300.
bool CheckRange(const FieldInfo& f, const Json& value, ReadContext& ctx, const std::string& path) {
    if (!value.is_number() || (!f.Min && !f.Max)) return true;
    double v = value.get<double>();
    if ((f.Min && v < *f.Min) || (f.Max && v > *f.Max)) {
        char buf[128];
        std::snprintf(buf, sizeof buf, " is outside the designer's range %g to %g (loaded as given)",
                      f.Min.value_or(-1e300), f.Max.value_or(1e300));
        ctx.Warning(path, "value " + value.dump() + buf);
        return false;
    }
    return true;
}

void MissingBase(const std::string& type, std::type_index base) {
    Log::Error("Type \"" + type + "\" names a base (" + DemangledName(base) +
               ") that is not registered yet; register bases first");
}

std::string JsonKindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// SceneObject and Template are answered before the lookup, so they have a name whether or not they
// are registered. Other types use their registered name, or else their C++ name.
std::string TypeNameOf(const TypeRegistry& types, std::type_index type) {
    if (type == std::type_index(typeid(SceneObject))) return "SceneObject";
    if (type == std::type_index(typeid(Template))) return "Template";
    if (const TypeInfo* t = types.Find(type)) return t->Name;
    return DemangledName(type);
}

std::string DemangledName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it is copied into the string first and
    // then released with free. On failure text is null, the raw name is used, and free does
    // nothing.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : type.name();
    std::free(text);
    return out;
}

// Reads count numbers from a list, or from an object keyed by component name. A list must have
// exactly count entries, while an object may name only some: {"y": 5} read over 1, 2, 3 gives 1,
// 5, 3. The count must not exceed 4, the size of the scratch array.
bool ReadFloatArray(const Json& in, float* out, size_t count, const char* const* keys, ReadContext& ctx,
                    const std::string& path, const char* what) {
    float tmp[4] = {};
    // Starting from the current values lets an object leave components out, and working on a copy
    // leaves out untouched if a later entry fails.
    for (size_t i = 0; i < count; ++i) tmp[i] = out[i];
    if (in.is_array()) {
        if (in.size() != count) {
            ctx.Problem(path, std::string("expected a ") + what + " of " + std::to_string(count) + " numbers, got " +
                                  std::to_string(in.size()));
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!ValueCodec<float>::Read(tmp[i], in[i], ctx, path + "[" + std::to_string(i) + "]")) return false;
        }
    } else if (in.is_object()) {
        for (auto it = in.begin(); it != in.end(); ++it) {
            size_t k = 0;
            while (k < count && it.key() != keys[k]) ++k;
            if (k == count) {
                ctx.Problem(path + "." + it.key(), std::string("unknown ") + what + " component");
                return false;
            }
            if (!ValueCodec<float>::Read(tmp[k], it.value(), ctx, path + "." + it.key())) return false;
        }
    } else {
        ctx.Problem(path, std::string("expected a ") + what + ", got " + JsonKindName(in));
        return false;
    }
    for (size_t i = 0; i < count; ++i) out[i] = tmp[i];
    return true;
}

// Goes through text so that the file shows a short number. Casting 0.1f straight to double would
// print as 0.10000000149011612, while parsing its short text "0.1" gives the double that prints as
// 0.1.
double ShortFloat(float v) {
    char buf[32];
    auto r = Engine::FloatChars::Write(buf, buf + sizeof buf, v);
    if (r.ec != std::errc()) return static_cast<double>(v);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json FloatJson(float v) {
    // JSON has no form for infinity or NaN, so they are saved as 0. The test must come first,
    // because converting such a value to an integer below would be undefined.
    if (!std::isfinite(v)) return 0;
    // Whole values are written as whole numbers (40, not 40.0), as people write them.
    if (v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<int64_t>(v);
    return ShortFloat(v);
}

Json FloatArray(const float* v, size_t count) {
    Json a = Json::array();
    for (size_t i = 0; i < count; ++i) a.push_back(FloatJson(v[i]));
    return a;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Accepts a hex string, a list of three or four numbers, or an object with any of r, g, b and a.
// With six hex digits or three numbers alpha becomes 1, while an object keeps the current value of
// each channel it does not name. On failure out is unchanged.
bool ReadColor(Color& out, const Json& in, ReadContext& ctx, const std::string& path) {
    if (in.is_string()) {
        const std::string s = in.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            ctx.Problem(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
            return false;
        }
        float ch[4] = {0, 0, 0, 1};
        // Takes one pair of digits per turn. "#FF8000" has size 7, so the loop runs for i = 0, 1,
        // 2 and alpha keeps its 1; with size 9 it also reads the pair at 7 and 8. The pair "80"
        // gives 8 * 16 + 0 = 128, stored as 128 / 255.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) {
                ctx.Problem(path, "\"" + s + "\" is not a hexadecimal colour");
                return false;
            }
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    if (in.is_array() && in.size() == 3) {
        float ch[3] = {out.r, out.g, out.b};
        static const char* const keys[] = {"r", "g", "b"};
        if (!ReadFloatArray(in, ch, 3, keys, ctx, path, "colour")) return false;
        out = Color(ch[0], ch[1], ch[2], 1.0f);
        return true;
    }
    float ch[4] = {out.r, out.g, out.b, out.a};
    static const char* const keys[] = {"r", "g", "b", "a"};
    if (!ReadFloatArray(in, ch, 4, keys, ctx, path, "colour")) return false;
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// Writes "#RRGGBBAA" only when that loses nothing, and otherwise a list of four numbers. A channel
// of 0.5 scales to 127.5, which is no whole byte, so the whole colour is written as numbers.
Json WriteColor(const Color& c) {
    const float ch[4] = {c.r, c.g, c.b, c.a};
    bool bytes = true;
    for (float v : ch) {
        float scaled = v * 255.0f;
        // The range test is written as a negation so that NaN fails it too, before the cast to
        // int. The last test repeats the division done by ReadColor and requires the very same
        // float back.
        if (!(v >= 0.0f && v <= 1.0f) || std::fabs(scaled - std::round(scaled)) > 1e-4f ||
            static_cast<float>(static_cast<int>(std::round(scaled))) / 255.0f != v) {
            bytes = false;
        }
    }
    if (!bytes) return FloatArray(ch, 4);
    // Holds '#', eight digits and the terminating zero. Each channel has been shown to lie in 0 to
    // 255, so two digits are enough.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", static_cast<int>(std::round(ch[0] * 255.0f)),
                  static_cast<int>(std::round(ch[1] * 255.0f)), static_cast<int>(std::round(ch[2] * 255.0f)),
                  static_cast<int>(std::round(ch[3] * 255.0f)));
    return std::string(buf);
}

// Three numbers are Euler angles in degrees and four are x, y, z, w; the object form is refused.
// Four numbers are scaled to unit length, so [0, 0, 0, 2] becomes [0, 0, 0, 1]. A length already
// within 1e-6 of 1 is left as it is, so such a rotation does not drift when saved and loaded
// again.
bool ReadQuaternion(Quaternion& out, const Json& in, ReadContext& ctx, const std::string& path) {
    if (in.is_array() && in.size() == 3) {
        float e[3] = {};
        static const char* const keys[] = {"x", "y", "z"};
        if (!ReadFloatArray(in, e, 3, keys, ctx, path, "rotation")) return false;
        out = Quaternion::Euler(e[0], e[1], e[2]);
        return true;
    }
    if (!in.is_array() || in.size() != 4) {
        ctx.Problem(path, "expected a rotation as [x, y, z] Euler degrees or [x, y, z, w], got " +
                              (in.is_array() ? std::to_string(in.size()) + " numbers" : JsonKindName(in)));
        return false;
    }
    float q[4] = {};
    static const char* const keys[] = {"x", "y", "z", "w"};
    if (!ReadFloatArray(in, q, 4, keys, ctx, path, "rotation")) return false;
    float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // Must come before the division by len below; a zero length has no direction to scale to.
    if (len < 1e-6f) {
        ctx.Problem(path, "a rotation quaternion cannot be all zeros");
        return false;
    }
    // Hand-written files carry rounded values; keep the rotation a unit quaternion.
    out = std::fabs(len - 1.0f) < 1e-6f ? Quaternion(q[0], q[1], q[2], q[3])
                                        : Quaternion(q[0] / len, q[1] / len, q[2] / len, q[3] / len);
    return true;
}

// Takes an enumerator's name, or a number that equals a registered value; other numbers are
// refused. The enum type itself must be registered, and out is written only on success.
bool ReadEnum(std::type_index type, int64_t& out, const Json& in, ReadContext& ctx, const std::string& path) {
    const TypeInfo* info = ctx.Types.Find(type);
    if (!info || info->Kind != TypeKind::Enum) {
        ctx.Problem(path, "enum type " + DemangledName(type) + " is not registered");
        return false;
    }
    if (in.is_string()) {
        const std::string name = in.get<std::string>();
        if (const EnumValue* v = info->FindEnum(std::string_view(name))) {
            out = v->Value;
            return true;
        }
        std::string names;
        std::vector<std::string_view> known;
        for (const auto& v : info->EnumValues) {
            names += (names.empty() ? "" : ", ") + v.Name;
            known.push_back(v.Name);
        }
        ctx.Problem(path, "\"" + name + "\" is not a value of " + info->Name + DidYouMean(name, known) +
                              " (one of: " + names + ")");
        return false;
    }
    if (in.is_number_integer() || in.is_number_unsigned()) {
        // An unsigned number above INT64_MAX is held at that limit, since converting it would wrap
        // to a negative value that could match an enumerator.
        int64_t v = in.is_number_unsigned() && in.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                        ? INT64_MAX
                        : in.get<int64_t>();
        if (info->FindEnum(v)) {
            out = v;
            return true;
        }
        ctx.Problem(path, std::to_string(v) + " is not a value of " + info->Name);
        return false;
    }
    ctx.Problem(path, "expected a name of " + info->Name + ", got " + JsonKindName(in));
    return false;
}

// Falls back to the plain number when the enum type is not registered or the value has no name.
Json WriteEnum(const TypeRegistry& types, std::type_index type, int64_t value) {
    if (const TypeInfo* info = types.Find(type)) {
        if (const EnumValue* v = info->FindEnum(value)) return v->Name;
    }
    return value;
}

// Reads the fields that the object names and leaves the others as they are. A bad field does not
// stop the loop, so one load reports all problems, but fields read before or after it have already
// been stored in target even though the result is false.
bool ReadStruct(std::type_index type, void* target, const Json& in, ReadContext& ctx, const std::string& path) {
    const TypeInfo* info = ctx.Types.Find(type);
    if (!info || info->Kind != TypeKind::Struct) {
        ctx.Problem(path, "value type " + DemangledName(type) + " is not registered");
        return false;
    }
    if (!in.is_object()) {
        ctx.Problem(path, "expected an object with the fields of " + info->Name + ", got " + JsonKindName(in));
        return false;
    }
    bool ok = true;
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string fieldPath = path + "." + it.key();
        const FieldInfo* f = info->FindField(it.key());
        if (!f) {
            ctx.Problem(fieldPath, "unknown field \"" + it.key() + "\" on type " + info->Name);
            ok = false;
            continue;
        }
        CheckRange(*f, it.value(), ctx, fieldPath);
        if (!f->Read(target, it.value(), ctx, fieldPath)) ok = false;
    }
    return ok;
}

Json WriteStruct(std::type_index type, const void* source, WriteContext& ctx) {
    Json out = Json::object();
    const TypeInfo* info = ctx.Types.Find(type);
    if (!info) return out;
    for (const auto& f : info->Fields) out[f.Name] = f.Write(source, ctx);
    return out;
}

void RemapStruct(const TypeRegistry& types, std::type_index type, void* target, const ReferenceMap& map) {
    const TypeInfo* info = types.Find(type);
    if (!info) return;
    for (const auto& f : info->Fields) {
        if (f.Remap) f.Remap(target, map, types);
    }
}

// Finds the component that a reference means: the one at "index" among those that isT accepts,
// counted from 0 in the object's order, or the first when no index is given. On components A, B, A
// with isT matching A, index 1 gives the last one. indexOut becomes -1 for a malformed index;
// otherwise it is the wanted index, even when nothing is found.
Component* FindComponentForRef(SceneObject& object, const Json& in, bool (*isT)(const Component&), int& indexOut) {
    int wanted = 0;
    if (in.is_object() && in.contains("index")) {
        const Json& idx = in["index"];
        // The range is checked on the 64-bit value, before the cast to int could cut it short.
        if (!idx.is_number_integer() || idx.get<int64_t>() < 0 || idx.get<int64_t>() > 100000) {
            indexOut = -1;
            return nullptr;
        }
        wanted = static_cast<int>(idx.get<int64_t>());
    }
    indexOut = wanted;
    int seen = 0;
    for (const auto& c : object.Components()) {
        if (isT(*c)) {
            if (seen == wanted) return c.get();
            ++seen;
        }
    }
    return nullptr;
}

// The counterpart of FindComponentForRef: counts the components before c that isT accepts, so both
// must count in the same order with the same test. A component without an owner gives 0.
int ComponentIndexOf(const Component& c, bool (*isT)(const Component&)) {
    if (!c.HasOwner()) return 0;
    int seen = 0;
    for (const auto& other : c.Owner().Components()) {
        if (other.get() == &c) return seen;
        if (isT(*other)) ++seen;
    }
    return 0;
}

SceneObject& OwnerOf(const Component& c) { return c.Owner(); }
Transform& TransformOf(SceneObject& o) { return o.GetTransform(); }
SceneObject& OwnerOfTransform(const Transform& t) { return t.Owner(); }
// dynamic_cast on a null pointer yields null, so a null asset is simply not a template.
bool IsTemplate(const Asset* a) { return dynamic_cast<const Template*>(a) != nullptr; }

namespace {
// Takes the method name back out of a description made by Bind. It searches from the end, so dots
// in the object's name do no harm: "Door.1/Hinge.Open" gives "Open". Without a dot the result is
// empty.
std::string MethodOf(const std::string& description) {
    auto dot = description.rfind('.');
    return dot == std::string::npos ? std::string() : description.substr(dot + 1);
}

void Bind(ResponseList& list, Component& target, const TypeInfo& type, const MethodInfo& method) {
    // The closure holds a Ref and checks it at each call, so a response whose target has since
    // gone does nothing. The invoke callback is copied, so the closure does not depend on the
    // MethodInfo staying in place.
    Ref<Component> ref(&target);
    auto invoke = method.Invoke;
    list.AddBinding(
        target,
        [ref, invoke] {
            // The description is more than a label: WriteResponseList and RemapResponseList
            // recover the method from the text after its last dot, so the format must stay in step
            // with MethodOf.
            if (Component* c = ref.Get()) invoke(TypeInfo::InstancePtr(*c));
        },
        (target.HasOwner() ? target.Owner().Name : std::string()) + "/" + type.Name + "." + method.Name);
}
}  // namespace

// Reads the bindings into a separate list and goes on after a bad one, so that each is reported.
// If any binding is bad, the whole list is refused and out keeps its former contents.
bool ReadResponseList(ResponseList& out, const Json& in, ReadContext& ctx, const std::string& path) {
    if (!in.is_array()) {
        ctx.Problem(path, "expected a list of {object, component, method} bindings, got " + JsonKindName(in));
        return false;
    }
    ResponseList result;
    bool ok = true;
    for (size_t i = 0; i < in.size(); ++i) {
        const std::string p = path + "[" + std::to_string(i) + "]";
        const Json& b = in[i];
        if (!b.is_object() || !b.contains("object") || !b.contains("component") || !b.contains("method") ||
            !b["component"].is_string() || !b["method"].is_string()) {
            ctx.Problem(p, "a binding needs \"object\", \"component\" (type name) and \"method\"");
            ok = false;
            continue;
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() != "object" && it.key() != "component" && it.key() != "method" && it.key() != "index") {
                ctx.Problem(p + "." + it.key(), "unknown binding key");
                ok = false;
            }
        }
        SceneObject* o = ctx.ResolveObject(b["object"], p + ".object");
        if (!o) {
            if (b["object"].is_null()) ctx.Problem(p + ".object", "a binding needs a target object");
            ok = false;
            continue;
        }
        const std::string typeName = b["component"].get<std::string>();
        const std::string methodName = b["method"].get<std::string>();
        const TypeInfo* type = ctx.Types.Find(std::string_view(typeName));
        if (!type || type->Kind != TypeKind::Component) {
            ctx.Problem(p + ".component", "unknown component type \"" + typeName + "\"");
            ok = false;
            continue;
        }
        const MethodInfo* method = type->FindMethod(methodName);
        if (!method) {
            ctx.Problem(p + ".method", "type " + typeName + " has no method \"" + methodName + "\"");
            ok = false;
            continue;
        }
        int wanted = 0;
        if (b.contains("index")) {
            if (!b["index"].is_number_integer() || b["index"].get<int64_t>() < 0) {
                ctx.Problem(p + ".index", "expected a component index of 0 or more");
                ok = false;
                continue;
            }
            // Clamping before the cast keeps a huge index from wrapping to a small or negative int
            // that might pick a wrong component.
            wanted = static_cast<int>(std::min<int64_t>(b["index"].get<int64_t>(), 100000));
        }
        Component* target = nullptr;
        int seen = 0;
        for (const auto& c : o->Components()) {
            // The short circuit matters: seen grows only for components of the wanted type, so
            // index 1 means the second match and not the second component.
            if (type->IsInstance(*c) && seen++ == wanted) {
                target = c.get();
                break;
            }
        }
        if (!target) {
            ctx.Problem(p + ".component", "object " + b["object"].dump() + " has no " + typeName + " component");
            ok = false;
            continue;
        }
        Bind(result, *target, *type, *method);
    }
    if (ok) {
        // Listeners added by code before the load stay first.
        for (const auto& e : out.Entries()) {
            if (!e.HasTarget) result.AddListener(e.Call, e.Description);
        }
        out = result;
    }
    return ok;
}

Json WriteResponseList(const ResponseList& list, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& e : list.Entries()) {
        if (!e.HasTarget) continue;  // added by code, not authored
        auto* c = dynamic_cast<Component*>(e.Target.Get());
        // Skips an entry whose target is gone, is not a component or has no owner, as there would
        // be no object to name in the file.
        if (!c || !c->HasOwner()) continue;
        const TypeInfo* type = ctx.Types.TypeOf(*c);
        Json object = ctx.ObjectRef(&c->Owner());
        if (!type || object.is_null()) continue;
        Json b = Json::object();
        b["object"] = object;
        b["component"] = type->Name;
        b["method"] = MethodOf(e.Description);
        int seen = 0, index = 0;
        for (const auto& other : c->Owner().Components()) {
            if (other.get() == c) {
                index = seen;
                break;
            }
            if (type->IsInstance(*other)) ++seen;
        }
        // Index 0 is left out because the reader assumes it. The count above uses the same
        // IsInstance test as ReadResponseList, so the index leads back to the same component.
        if (index > 0) b["index"] = index;
        a.push_back(std::move(b));
    }
    return a;
}

// Points bindings at the copies that the map gives for their targets. The list is rebuilt only if
// at least one target has a copy, and the entries are added in their former order.
void RemapResponseList(ResponseList& list, const ReferenceMap& map, const TypeRegistry& types) {
    bool any = false;
    for (const auto& e : list.Entries()) {
        if (e.HasTarget && e.Target && map.Find(e.Target.Get())) any = true;
    }
    if (!any) return;
    ResponseList result;
    for (const auto& e : list.Entries()) {
        // The old closure holds a Ref to the original target, so changing the target alone would
        // not be enough; the method is looked up again and bound afresh to the copy.
        Object* copy = e.HasTarget && e.Target ? map.Find(e.Target.Get()) : nullptr;
        auto* c = dynamic_cast<Component*>(copy);
        const TypeInfo* type = c ? types.TypeOf(*c) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(MethodOf(e.Description)) : nullptr;
        if (method) {
            Bind(result, *c, *type, *method);
        } else if (e.HasTarget) {
            // Reached when the target has no copy in the map or the method cannot be found on it:
            // the binding keeps its original target, and an entry whose target is gone is dropped.
            if (Object* t = e.Target.Get()) result.AddBinding(*t, e.Call, e.Description);
        } else {
            result.AddListener(e.Call, e.Description);
        }
    }
    list = result;
}

}  // namespace detail
}  // namespace Engine
