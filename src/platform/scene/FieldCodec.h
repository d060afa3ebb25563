/*
 * Converts C++ field values to and from scene JSON, choosing the conversion for each type at
 * compile time through specializations of ValueCodec. Each codec offers the same members: Describe
 * gives a type descriptor, Read checks JSON and fills a value, Write produces JSON, and Remap
 * replaces references through a map. Read reports a problem with its JSON path to the context and
 * returns false. List codecs delegate to the codec of their element type, while structs, enums and
 * references go through the detail functions or the context, which do the run-time lookups. A
 * newly supported type must supply all of these members, plus MayHoldRefs.
 */
#pragma once
// How one C++ value type reads from and writes to scene-file JSON. TypeRegistry builds its field
// accessors from these codecs, so a field of any type listed here (or of a registered struct or
// enum) needs no code of its own.
//
// JSON forms (reading accepts every form listed; writing uses the first):
//   bool            true / false
//   integers        whole numbers in the range of the C++ type (2.0 is accepted, 2.5 is not)
//   float, double   finite numbers in the range of the C++ type
//   std::string     "text"
//   enums           "Name" (as registered) or the numeric value of a registered name
//   Vector2/3/4     [x, y(, z(, w))]  or {"x": .., "y": ..}; Vector2Int/Vector3Int likewise, whole
//   Color           [r, g, b, a] (0..1; a optional) or "#RRGGBB" / "#RRGGBBAA"; written as "#RRGGBBAA"
//                   when every channel is a whole multiple of 1/255, as an array otherwise
//   Quaternion      [x, y, z, w]  or [x, y, z] = Euler degrees (z, then x, then y)
//   vector<T>       [ ... ];  array<T, N> the same with at most N items (the rest keep defaults)
//   structs         {"Field": value, ...} (a registered plain struct, fields as registered)
//   Ref<SceneObject>, Ref<Transform>   object id (integer) or {"object": id, "path": "Child/Sub"} to
//                   reach into a template instance; null for none
//   Ref<C> (C a component)  the same; the object's first C, or {"object": id, "index": n} for the n-th
//   Ref<A> (A an asset, Template included)  "folder/file.json" below the assets folder, or a plain
//                   name of an asset already in the world's registry; null for none
//   ResponseList    [{"object": id, "component": "TypeName", "method": "Name"}, ...]
//   ContentPath     "folder/file.wav" below the assets folder (a sound or image file); resolved on
//                   reading, refused when it leaves the folder or is not a readable regular file
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentFiles.h"
#include "platform/core/Object.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/ResponseList.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/FieldValue.h"

namespace Engine {

// Writes null for every reference: used for defaults and comparisons.
class NullWriteContext final : public WriteContext {
public:
    using WriteContext::WriteContext;
    // With every reference null, two values written this way differ only in their plain data, not
    // in what they point at. Component references must therefore cope with a null result before
    // adding an index.
    Json ObjectRef(const SceneObject*) override { return nullptr; }
    Json AssetRef(const Asset*) override { return nullptr; }
};

namespace detail {

std::string JsonKindName(const Json& v);
// The double whose shortest text is the float's shortest text (0.1f is written "0.1", not 0.10000000149).
double ShortFloat(float v);
// A float as JSON: a whole number when it is one, else its shortest decimal text.
Json FloatJson(float v);
// Turns a C++ type into a name for messages, such as the one for an asset of the wrong type.
std::string TypeNameOf(const TypeRegistry& types, std::type_index type);
// The keys table must hold at least count names, in the order of the floats at out.
bool ReadFloatArray(const Json& in, float* out, size_t count, const char* const* keys, ReadContext& ctx,
                    const std::string& path, const char* what);
Json FloatArray(const float* v, size_t count);
bool ReadColor(Color& out, const Json& in, ReadContext& ctx, const std::string& path);
Json WriteColor(const Color& c);
bool ReadQuaternion(Quaternion& out, const Json& in, ReadContext& ctx, const std::string& path);

// Registered enums and structs are looked up at run time (they may register after the field that uses them).
bool ReadEnum(std::type_index type, int64_t& out, const Json& in, ReadContext& ctx, const std::string& path);
// Enums cross this boundary as int64_t and a type_index, so one function outside the templates
// serves every enum type.
Json WriteEnum(const TypeRegistry& types, std::type_index type, int64_t value);
// The target is untyped, so the type_index must name the exact type of the object it points at;
// the primary codec passes both from the same T.
bool ReadStruct(std::type_index type, void* target, const Json& in, ReadContext& ctx, const std::string& path);
Json WriteStruct(std::type_index type, const void* source, WriteContext& ctx);
void RemapStruct(const TypeRegistry& types, std::type_index type, void* target, const ReferenceMap& map);

// Reference helpers (implemented beside the registry).
Component* FindComponentForRef(SceneObject& object, const Json& in, bool (*isT)(const Component&), int& indexOut);
// Counts only components accepted by isT, with 0 for the first, so the number has the same meaning
// as the index used by FindComponentForRef.
int ComponentIndexOf(const Component& c, bool (*isT)(const Component&));
// These accessors let the templates below move between an object, its transform and its components
// without using members of those classes here.
SceneObject& OwnerOf(const Component& c);
Transform& TransformOf(SceneObject& o);
SceneObject& OwnerOfTransform(const Transform& t);
bool IsTemplate(const Asset* a);

bool ReadResponseList(ResponseList& out, const Json& in, ReadContext& ctx, const std::string& path);
Json WriteResponseList(const ResponseList& list, WriteContext& ctx);
void RemapResponseList(ResponseList& list, const ReferenceMap& map, const TypeRegistry& types);

// Compile-time tests that select the list codecs. Only the exact templates match, so a class
// derived from std::vector is treated as a struct.
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace detail

// Primary template: a registered plain struct (found in the registry at run time).
template <class T, class Enable = void>
struct ValueCodec {
    // Stops pointers and other non-class types at compile time. A class that was never registered
    // still compiles and is only looked up when it is read or written.
    static_assert(std::is_class_v<T>, "no codec for this field type: register it as a struct or enum");
    // Every Describe returns a function-local static, so the address stays valid for the whole
    // program and a list descriptor can point at its element's descriptor.
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Struct, typeid(T)};
        return d;
    }
    static constexpr bool MayHoldRefs = true;  // unknown until the struct registers
    static bool Read(T& out, const Json& in, ReadContext& ctx, const std::string& path) {
        return detail::ReadStruct(typeid(T), &out, in, ctx, path);
    }
    static Json Write(const T& v, WriteContext& ctx) { return detail::WriteStruct(typeid(T), &v, ctx); }
    // The registry is passed along because the struct's fields are only known at run time, and
    // each may need remapping in turn.
    static void Remap(T& v, const ReferenceMap& map, const TypeRegistry& types) {
        detail::RemapStruct(types, typeid(T), &v, map);
    }
};

template <>
struct ValueCodec<bool> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Bool};
        return d;
    }
    // False lets a list of this type skip its remap loop altogether; it must be true for anything
    // that can contain a reference.
    static constexpr bool MayHoldRefs = false;
    static bool Read(bool& out, const Json& in, ReadContext& ctx, const std::string& path) {
        // Strict on purpose of the format: 0, 1 and "true" are refused, not converted.
        if (!in.is_boolean()) {
            ctx.Problem(path, "expected true or false, got " + detail::JsonKindName(in));
            return false;
        }
        out = in.get<bool>();
        return true;
    }
    static Json Write(bool v, WriteContext&) { return v; }
    static void Remap(bool&, const ReferenceMap&, const TypeRegistry&) {}
};

// Covers every integer width with one body. The limits of T drive the range checks, and bool is
// left out because it has its own codec and JSON form.
template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Int, typeid(T), nullptr, 0, std::is_unsigned_v<T>};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(T& out, const Json& in, ReadContext& ctx, const std::string& path) {
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        // Built only for messages: reading whole numbers is the hot path of large scenes.
        struct RangeText {
            // For an 8-bit unsigned field this yields " (0 to 255)". The strings are only put
            // together when a message converts the object.
            operator std::string() const { return " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"; }
        } range;
        // The JSON library stores non-negative whole numbers from text as unsigned. They are
        // compared as uint64_t, so 300 for an 8-bit unsigned field fails against 255 before the
        // narrowing cast could wrap it to 44.
        if (in.is_number_unsigned()) {
            auto v = in.get<uint64_t>();
            if (v > static_cast<uint64_t>(hi)) {
                ctx.Problem(path, "number " + std::to_string(v) + " is out of range" + std::string(range));
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        // This test is also true for unsigned storage, so it has to come second. From parsed text,
        // only negative numbers get this far.
        if (in.is_number_integer()) {
            auto v = in.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                // Checked before the cast, which would turn -1 into the largest value of the type.
                if (v < 0) {
                    ctx.Problem(path, "number " + std::to_string(v) + " is out of range" + std::string(range));
                    return false;
                }
            } else if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) {
                ctx.Problem(path, "number " + std::to_string(v) + " is out of range" + std::string(range));
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (in.is_number_float()) {
            double v = in.get<double>();
            // Infinity equals its own floor, so the finite test is needed as well. 2.0 passes and
            // is stored as 2, while 2.5 is refused.
            if (!std::isfinite(v) || v != std::floor(v)) {
                ctx.Problem(path, "expected a whole number, got " + in.dump());
                return false;
            }
            if (v < static_cast<double>(lo) || v > static_cast<double>(hi)) {
                ctx.Problem(path, "number " + in.dump() + " is out of range" + std::string(range));
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        ctx.Problem(path, "expected a whole number, got " + detail::JsonKindName(in));
        return false;
    }
    static Json Write(T v, WriteContext&) { return v; }
    static void Remap(T&, const ReferenceMap&, const TypeRegistry&) {}
};

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const ValueDesc& Describe() {
        // One body serves both widths; the kind tells them apart for code that only sees the
        // descriptor.
        static const ValueDesc d{std::is_same_v<T, float> ? ValueKind::Float : ValueKind::Double, typeid(T)};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(T& out, const Json& in, ReadContext& ctx, const std::string& path) {
        if (!in.is_number()) {
            ctx.Problem(path, "expected a number, got " + detail::JsonKindName(in));
            return false;
        }
        double v = in.get<double>();
        // The limit is that of T, not of double: 1e39 is refused for a float field, whose largest
        // value is about 3.4e38, but accepted for a double.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.Problem(path, "number " + in.dump() + " is out of range");
            return false;
        }
        // Narrowing to float may round, so a number with more digits than a float can hold is
        // stored as a nearby value without a problem being reported.
        out = static_cast<T>(v);
        return true;
    }
    static Json Write(T v, WriteContext&) {
        if (!std::isfinite(v)) return 0;  // a value set by code; JSON has no infinity
        if constexpr (std::is_same_v<T, float>) {
            return detail::FloatJson(v);
        } else {
            // Writes 250.0 as 250. Below 1e15 every whole double converts to int64_t exactly;
            // without the limit, 1e20 would overflow the cast.
            if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<int64_t>(v);
            return v;
        }
    }
    static void Remap(T&, const ReferenceMap&, const TypeRegistry&) {}
};

template <>
struct ValueCodec<std::string> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::String};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(std::string& out, const Json& in, ReadContext& ctx, const std::string& path) {
        if (!in.is_string()) {
            ctx.Problem(path, "expected a string, got " + detail::JsonKindName(in));
            return false;
        }
        out = in.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Remap(std::string&, const ReferenceMap&, const TypeRegistry&) {}
};

// A sound or image file named by content: written as the path, resolved inside the content folder.
template <>
struct ValueCodec<ContentPath> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::String};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(ContentPath& out, const Json& in, ReadContext& ctx, const std::string& path) {
        if (!in.is_string()) {
            ctx.Problem(path, "expected a file path, got " + detail::JsonKindName(in));
            return false;
        }
        // Starts with only the path set. An empty path is valid, needs no folder, and replaces any
        // earlier file and root with empty ones.
        ContentPath read{in.get<std::string>(), {}};
        if (!read.Path.empty()) {
            const ContentFolder* folder = ctx.Content();
            // Preset for the case of no content folder, where Resolve is not called and nothing
            // else would supply a message.
            std::string reason = "no assets folder to find it in";
            std::optional<std::filesystem::path> file =
                folder ? folder->Resolve(read.Path, ContentFolder::MaxMediaBytes, reason) : std::nullopt;
            if (!file) {
                ctx.Problem(path, reason);
                return false;
            }
            read.File = std::move(*file);
            // A resolved file implies a non-null folder, so the dereference needs no further test.
            read.Root = folder->Root();
        }
        // Assigned only after resolving succeeded, so a refused path leaves the earlier value in
        // place.
        out = std::move(read);
        return true;
    }
    // Only the path as authored is saved. The resolved file and root depend on where the assets
    // folder lies and are worked out again on reading.
    static Json Write(const ContentPath& v, WriteContext&) { return v.Path; }
    static void Remap(ContentPath&, const ReferenceMap&, const TypeRegistry&) {}
};

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Enum, typeid(T)};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(T& out, const Json& in, ReadContext& ctx, const std::string& path) {
        int64_t v = 0;
        // The value passes through a local int64_t, so a failed lookup does not touch the field.
        if (!detail::ReadEnum(typeid(T), v, in, ctx, path)) return false;
        out = static_cast<T>(v);
        return true;
    }
    static Json Write(T v, WriteContext& ctx) {
        return detail::WriteEnum(ctx.Types, typeid(T), static_cast<int64_t>(v));
    }
    static void Remap(T&, const ReferenceMap&, const TypeRegistry&) {}
};

// Float vectors share one reader.
template <class V, ValueKind K, size_t N>
struct FloatVectorCodec {
    static const ValueDesc& Describe() {
        static const ValueDesc d{K, typeid(V)};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    // Treats the vector as an array of floats beginning at x, which works only while the
    // components are contiguous and in x, y, z, w order.
    static float* Data(V& v) { return &v.x; }
    static bool Read(V& out, const Json& in, ReadContext& ctx, const std::string& path) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        float tmp[N];
        // The copy starts from the current components and is stored back only on success, so a
        // value that fails halfway leaves the vector as it was.
        for (size_t i = 0; i < N; ++i) tmp[i] = Data(out)[i];
        if (!detail::ReadFloatArray(in, tmp, N, keys, ctx, path, "vector")) return false;
        for (size_t i = 0; i < N; ++i) Data(out)[i] = tmp[i];
        return true;
    }
    static Json Write(const V& v, WriteContext&) { return detail::FloatArray(&v.x, N); }
    static void Remap(V&, const ReferenceMap&, const TypeRegistry&) {}
};
// Guards the access through the address of x: padding or an extra member in one of these types
// would break the build here instead of corrupting values. Quaternion is included because its
// codec writes four floats the same way.
static_assert(sizeof(Vector2) == 2 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float) &&
              sizeof(Vector4) == 4 * sizeof(float) && sizeof(Quaternion) == 4 * sizeof(float));

template <>
struct ValueCodec<Vector2> : FloatVectorCodec<Vector2, ValueKind::Vector2, 2> {};
template <>
struct ValueCodec<Vector3> : FloatVectorCodec<Vector3, ValueKind::Vector3, 3> {};
template <>
struct ValueCodec<Vector4> : FloatVectorCodec<Vector4, ValueKind::Vector4, 4> {};

// Has its own reader instead of sharing the float one, because each component must be whole and
// fit an int. The components must lie contiguously from x, and N can be at most 3, the number of
// key names in Read.
template <class V, ValueKind K, size_t N>
struct IntVectorCodec {
    static const ValueDesc& Describe() {
        static const ValueDesc d{K, typeid(V)};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static int* Data(V& v) { return &v.x; }
    static const int* Data(const V& v) { return &v.x; }
    static bool Read(V& out, const Json& in, ReadContext& ctx, const std::string& path) {
        static const char* const keys[] = {"x", "y", "z"};
        // Starting from the current value lets the object form name only some components: {"y": 5}
        // read over (1, 2) gives (1, 5). It also keeps the target unchanged if a later component
        // fails.
        V tmp = out;
        if (in.is_array()) {
            // The array form has to be complete, since positions alone could not show which
            // component was left out.
            if (in.size() != N) {
                ctx.Problem(path, "expected " + std::to_string(N) + " whole numbers, got " + std::to_string(in.size()));
                return false;
            }
            for (size_t i = 0; i < N; ++i) {
                // Using the int codec brings its range check and its acceptance of 2.0, and puts
                // the index in the reported path.
                if (!ValueCodec<int>::Read(Data(tmp)[i], in[i], ctx, path + "[" + std::to_string(i) + "]"))
                    return false;
            }
        } else if (in.is_object()) {
            for (auto it = in.begin(); it != in.end(); ++it) {
                size_t k = 0;
                while (k < N && it.key() != keys[k]) ++k;
                // Only the first N names count, so "z" is unknown for a two-component vector and
                // is reported at the path ending in ".z".
                if (k == N) {
                    ctx.Problem(path + "." + it.key(), "unknown vector component");
                    return false;
                }
                if (!ValueCodec<int>::Read(Data(tmp)[k], it.value(), ctx, path + "." + it.key())) return false;
            }
        } else {
            ctx.Problem(path, "expected a vector, got " + detail::JsonKindName(in));
            return false;
        }
        out = tmp;
        return true;
    }
    static Json Write(const V& v, WriteContext&) {
        Json a = Json::array();
        for (size_t i = 0; i < N; ++i) a.push_back(Data(v)[i]);
        return a;
    }
    static void Remap(V&, const ReferenceMap&, const TypeRegistry&) {}
};
template <>
struct ValueCodec<Vector2Int> : IntVectorCodec<Vector2Int, ValueKind::Vector2Int, 2> {};
template <>
struct ValueCodec<Vector3Int> : IntVectorCodec<Vector3Int, ValueKind::Vector3Int, 3> {};

// Only forwards to the detail functions; the choice between the array and hex forms is not made
// here.
template <>
struct ValueCodec<Color> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Color};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(Color& out, const Json& in, ReadContext& ctx, const std::string& path) {
        return detail::ReadColor(out, in, ctx, path);
    }
    static Json Write(const Color& v, WriteContext&) { return detail::WriteColor(v); }
    static void Remap(Color&, const ReferenceMap&, const TypeRegistry&) {}
};

template <>
struct ValueCodec<Quaternion> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Quaternion};
        return d;
    }
    static constexpr bool MayHoldRefs = false;
    static bool Read(Quaternion& out, const Json& in, ReadContext& ctx, const std::string& path) {
        return detail::ReadQuaternion(out, in, ctx, path);
    }
    // Saves all four components, so a rotation that was authored as three Euler angles comes back
    // as [x, y, z, w].
    static Json Write(const Quaternion& q, WriteContext&) { return detail::FloatArray(&q.x, 4); }
    static void Remap(Quaternion&, const ReferenceMap&, const TypeRegistry&) {}
};

namespace detail {

// Writing and remapping shared by the list-like codecs (std::vector, std::array).
template <class T>
struct ListCodecCommon {
    using E = typename T::value_type;
    // Taken from the element, so it carries through nesting: a list of lists of Ref may hold
    // references, a list of lists of int may not.
    static constexpr bool MayHoldRefs = ValueCodec<E>::MayHoldRefs;
    static Json Write(const T& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(ValueCodec<E>::Write(e, ctx));
        return a;
    }
    static void Remap(T& v, const ReferenceMap& map, const TypeRegistry& types) {
        // Decided at compile time, so for elements without references the function has an empty
        // body, however long the list is.
        if constexpr (MayHoldRefs) {
            for (auto& e : v) ValueCodec<E>::Remap(e, map, types);
        }
    }
};

}  // namespace detail

template <class T>
struct ValueCodec<T, std::enable_if_t<detail::IsStdVector<T>::value>> : detail::ListCodecCommon<T> {
    using E = typename T::value_type;
    static const ValueDesc& Describe() {
        // The third member links to the element's descriptor, so nested lists form a chain that
        // can be followed down to the innermost type.
        static const ValueDesc d{ValueKind::List, typeid(T), &ValueCodec<E>::Describe()};
        return d;
    }
    static constexpr bool MayHoldRefs = ValueCodec<E>::MayHoldRefs;
    static bool Read(T& out, const Json& in, ReadContext& ctx, const std::string& path) {
        if (!in.is_array()) {
            ctx.Problem(path, "expected a list, got " + detail::JsonKindName(in));
            return false;
        }
        // The list is built from scratch, so reading replaces the old items and never merges with
        // them. An empty JSON array gives an empty list.
        T tmp;
        tmp.reserve(in.size());
        bool ok = true;
        for (size_t i = 0; i < in.size(); ++i) {
            // Value-initialized, because a codec may leave its target alone and an int would
            // otherwise be indeterminate.
            E e{};
            // Keeps going after a failure so that one pass reports every bad item: [1, "x", 2.5]
            // read as a list of int gives problems at [1] and [2], and the old list stays.
            if (!ValueCodec<E>::Read(e, in[i], ctx, path + "[" + std::to_string(i) + "]")) ok = false;
            tmp.push_back(std::move(e));
        }
        if (ok) out = std::move(tmp);
        return ok;
    }
};

template <class T>
struct ValueCodec<T, std::enable_if_t<detail::IsStdArray<T>::value>> : detail::ListCodecCommon<T> {
    using E = typename T::value_type;
    // The fixed length of the array, which also goes into the descriptor as the item limit.
    static constexpr size_t N = std::tuple_size_v<T>;
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::List, typeid(T), &ValueCodec<E>::Describe(), N};
        return d;
    }
    static constexpr bool MayHoldRefs = ValueCodec<E>::MayHoldRefs;
    static bool Read(T& out, const Json& in, ReadContext& ctx, const std::string& path) {
        if (!in.is_array()) {
            ctx.Problem(path, "expected a list, got " + detail::JsonKindName(in));
            return false;
        }
        // Must come before the loop, which writes to tmp by index and would otherwise run past the
        // end of the array.
        if (in.size() > N) {
            ctx.Problem(path, "at most " + std::to_string(N) + " items allowed, got " + std::to_string(in.size()));
            return false;
        }
        // Starts from the present items, so a shorter list keeps the tail: [9] read into {1, 2, 3}
        // gives {9, 2, 3}.
        T tmp = out;
        bool ok = true;
        for (size_t i = 0; i < in.size(); ++i) {
            if (!ValueCodec<E>::Read(tmp[i], in[i], ctx, path + "[" + std::to_string(i) + "]")) ok = false;
        }
        if (ok) out = std::move(tmp);
        return ok;
    }
};

// Selects one of four reference categories at compile time. They differ in how the target is
// looked up and written, but share null handling and remapping.
template <class T>
struct ValueCodec<Ref<T>> {
    static constexpr bool IsObject = std::is_same_v<T, SceneObject>;
    static constexpr bool IsTransform = std::is_same_v<T, Transform>;
    static constexpr bool IsAsset = std::is_base_of_v<Asset, T>;
    // Transform is taken out here because it is reached straight from its object and is saved
    // without a component index.
    static constexpr bool IsComponent = std::is_base_of_v<Component, T> && !IsTransform;
    static_assert(IsObject || IsTransform || IsAsset || IsComponent,
                  "Ref fields point at scene objects, transforms, components or assets");

    static const ValueDesc& Describe() {
        // The order matters at the end: Template is an asset too, so it is singled out before the
        // general asset kind.
        static const ValueDesc d{IsObject                      ? ValueKind::ObjectRef
                                 : IsTransform                 ? ValueKind::TransformRef
                                 : IsComponent                 ? ValueKind::ComponentRef
                                 : std::is_same_v<T, Template> ? ValueKind::TemplateRef
                                                               : ValueKind::AssetRef,
                                 typeid(T)};
        return d;
    }
    static constexpr bool MayHoldRefs = true;
    // Accepts T and anything derived from it. Read and Write both pass this function to the
    // component helpers, so an index written as 2 counts the same components when it is read back.
    static bool IsT(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }

    static bool Read(Ref<T>& out, const Json& in, ReadContext& ctx, const std::string& path) {
        // Null is a valid value that clears the reference, so it is handled before any lookup
        // could treat it as missing.
        if (in.is_null()) {
            out.Reset();
            return true;
        }
        if constexpr (IsAsset) {
            Asset* a = ctx.ResolveAsset(in, path);
            // Adds no message of its own; reporting a failed lookup is left to the context. The
            // earlier reference stays.
            if (!a) return false;
            // A path can name an existing asset of another type, so the type is checked before the
            // reference is stored.
            T* t = dynamic_cast<T*>(a);
            if (!t) {
                ctx.Problem(path, "asset " + in.dump() + " is not a " + detail::TypeNameOf(ctx.Types, typeid(T)));
                return false;
            }
            out = Ref<T>(t);
            return true;
        } else {
            SceneObject* o = ctx.ResolveObject(in, path);
            if (!o) return false;
            if constexpr (IsObject) {
                out = Ref<T>(o);
            } else if constexpr (IsTransform) {
                out = Ref<T>(&detail::TransformOf(*o));
            } else {
                // Set by the helper, and used afterwards only for the message, where it is
                // mentioned when it is above 0.
                int index = 0;
                Component* c = detail::FindComponentForRef(*o, in, &IsT, index);
                if (!c) {
                    ctx.Problem(path, "object " + in.dump() + " has no component of type " +
                                          detail::TypeNameOf(ctx.Types, typeid(T)) +
                                          (index > 0 ? " at index " + std::to_string(index) : std::string()));
                    return false;
                }
                // The cast does no checking and relies on the helper returning only components
                // that IsT accepted.
                out = Ref<T>(static_cast<T*>(c));
            }
            return true;
        }
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (IsAsset) {
            return ctx.AssetRef(t);
        } else if constexpr (IsObject) {
            return ctx.ObjectRef(t);
        } else if constexpr (IsTransform) {
            // A transform is identified by its object alone, so it is written exactly like a
            // reference to that object.
            return ctx.ObjectRef(&detail::OwnerOfTransform(*t));
        } else {
            Json ref = ctx.ObjectRef(&detail::OwnerOf(*t));
            int index = detail::ComponentIndexOf(*t, &IsT);
            // The first match keeps the short form, so object 7 is written as 7. The third match
            // becomes {"object": 7, "index": 2}. A null from the context stays null, with no index
            // added.
            if (index > 0 && !ref.is_null()) {
                // The context may already have returned an object, for instance one with a path
                // into a template instance; the index is then added beside its other keys.
                if (!ref.is_object()) ref = Json{{"object", ref}};
                ref["index"] = index;
            }
            return ref;
        }
    }
    static void Remap(Ref<T>& v, const ReferenceMap& map, const TypeRegistry&) { map.RemapInPlace(v); }
};

// A response names an object, a component and a method, so the list holds references even though
// it is no Ref itself. That is why MayHoldRefs is true and Remap has work to do.
template <>
struct ValueCodec<ResponseList> {
    static const ValueDesc& Describe() {
        static const ValueDesc d{ValueKind::Responses};
        return d;
    }
    static constexpr bool MayHoldRefs = true;
    static bool Read(ResponseList& out, const Json& in, ReadContext& ctx, const std::string& path) {
        return detail::ReadResponseList(out, in, ctx, path);
    }
    static Json Write(const ResponseList& v, WriteContext& ctx) { return detail::WriteResponseList(v, ctx); }
    static void Remap(ResponseList& v, const ReferenceMap& map, const TypeRegistry& types) {
        // The registry goes along with the map here, unlike for a plain Ref, which the map can
        // remap alone.
        detail::RemapResponseList(v, map, types);
    }
};

}  // namespace Engine
