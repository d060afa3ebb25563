#pragma once
// Registering a type: the chainable declaration of its fields, methods and checks (see
// TypeRegistry.h for how). Each field instantiates the value codec of its type, so this header
// brings in the JSON library through FieldCodec.h; include it only where types register.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

namespace detail {
template <class T>
T* Cast(void* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(static_cast<Object*>(p));
    } else {
        return static_cast<T*>(p);
    }
}
template <class T>
const T* Cast(const void* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const T*>(static_cast<const Object*>(p));
    } else {
        return static_cast<const T*>(p);
    }
}

}  // namespace detail

// Chainable declaration of one type's fields and methods.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}

    // A public data member.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo f;
        f.Name = std::move(name);
        f.Type = &ValueCodec<V>::Describe();
        f.Read = [member](void* p, const Json& in, ReadContext& ctx, const std::string& path) {
            return ValueCodec<V>::Read(detail::Cast<T>(p)->*member, in, ctx, path);
        };
        f.Write = [member](const void* p, WriteContext& ctx) {
            return ValueCodec<V>::Write(detail::Cast<T>(p)->*member, ctx);
        };
        if constexpr (ValueCodec<V>::MayHoldRefs) {
            f.Remap = [member](void* p, const ReferenceMap& map, const TypeRegistry& types) {
                ValueCodec<V>::Remap(detail::Cast<T>(p)->*member, map, types);
            };
        }
        return Add(std::move(f));
    }

    // A getter/setter pair: member functions (`V Get() const`, `void Set(V)`) or callables taking
    // `const T&` and `(T&, V)`.
    template <class G, class S, class = std::enable_if_t<!std::is_member_object_pointer_v<G>>>
    TypeBuilder& Field(std::string name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f;
        f.Name = std::move(name);
        f.Type = &ValueCodec<V>::Describe();
        f.Read = [getter, setter](void* p, const Json& in, ReadContext& ctx, const std::string& path) {
            T& obj = *detail::Cast<T>(p);
            V v = std::invoke(getter, std::as_const(obj));
            if (!ValueCodec<V>::Read(v, in, ctx, path)) return false;
            std::invoke(setter, obj, std::move(v));
            return true;
        };
        f.Write = [getter](const void* p, WriteContext& ctx) {
            return ValueCodec<V>::Write(std::invoke(getter, *detail::Cast<T>(p)), ctx);
        };
        if constexpr (ValueCodec<V>::MayHoldRefs) {
            f.Remap = [getter, setter](void* p, const ReferenceMap& map, const TypeRegistry& types) {
                T& obj = *detail::Cast<T>(p);
                V v = std::invoke(getter, std::as_const(obj));
                ValueCodec<V>::Remap(v, map, types);
                std::invoke(setter, obj, std::move(v));
            };
        }
        return Add(std::move(f));
    }

    // Inclusive bounds for the number field declared last (checked on load).
    TypeBuilder& Range(double min, double max) {
        if (!_info.Fields.empty()) {
            _info.Fields.back().Min = min;
            _info.Fields.back().Max = max;
        }
        return *this;
    }

    // The field declared last is written to files even when it holds its default.
    TypeBuilder& AlwaysWrite() {
        if (!_info.Fields.empty()) _info.Fields.back().AlwaysWrite = true;
        return *this;
    }

    // A public argument-free method (or a callable taking `T&`).
    template <class M>
    TypeBuilder& Method(std::string name, M method) {
        MethodInfo m;
        m.Name = std::move(name);
        m.Invoke = [method](void* p) { std::invoke(method, *detail::Cast<T>(p)); };
        _info.Methods.push_back(std::move(m));
        return *this;
    }

    // An authoring check run by `arcade-tool validate`. It may fix the
    // instance (for example add missing components to its object) and then calls ctx.MarkChanged().
    TypeBuilder& Validate(std::function<void(T&, AuthoringContext&)> check) {
        _info.Validators.push_back(
            [check = std::move(check)](void* p, AuthoringContext& ctx) { check(*detail::Cast<T>(p), ctx); });
        return *this;
    }

    // Copies the fields, methods and checks of an already registered base type.
    template <class B>
    TypeBuilder& Base();

    const TypeInfo& Info() const { return _info; }

private:
    TypeBuilder& Add(FieldInfo f);

    TypeRegistry& _registry;
    TypeInfo& _info;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Add(FieldInfo f) {
    for (auto& existing : _info.Fields) {
        if (existing.Name == f.Name) {  // a subclass re-declares an inherited field
            existing = std::move(f);
            return *this;
        }
    }
    _info.Fields.push_back(std::move(f));
    return *this;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Object, B>, "Base<B>: B must be an Object base of T");
    if (const TypeInfo* base = _registry.template Find<B>()) {
        for (const auto& f : base->Fields) Add(f);
        for (const auto& m : base->Methods) _info.Methods.push_back(m);
        for (const auto& v : base->Validators) _info.Validators.push_back(v);
    } else {
        detail::MissingBase(_info.Name, typeid(B));
    }
    return *this;
}

}  // namespace Engine
