/*
 * Registers the vector, quaternion, colour, ray, rectangle and bounds types with Lua. BindGeometry
 * runs one function for each family; each takes a class binding from the HostTable and chains
 * constructors, operators, properties and static members on to it. The values live in boxes on the
 * Lua side. Setters and mutating methods reach into the box through Self, while the lambdas given
 * to Bind take their arguments by value and return a new result. AreEqual, NumberOr, AddComponents
 * and AddField hold what several of the types share.
 */
#include <glm/gtc/type_ptr.hpp>

#include "game/shell/bindings/HostTable.h"

namespace QELM::TarnWick {
namespace {

using Lua::Arguments;
using Lua::Bind;
using Platform::Bounds;
using Platform::Color;
using Platform::Quaternion;
using Platform::Ray;
using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;

// Uses the same member names and order as Ray, because BindRay addresses both types through
// R::Origin and R::Direction and builds them with a braced list.
struct Ray2D {
    Vector2 Origin;
    Vector2 Direction;
};

// An empty optional turns into the fallback, so constructors can be called with fewer arguments
// than they have components.
float NumberOr(const Arguments& given, int index, float fallback = 0) {
    return given.As<std::optional<float>>(index).value_or(fallback);
}

// Unbox yields null for an argument that is not a boxed T, so comparing with another type answers
// false instead of raising an error.
template <typename T>
Value AreEqual(const Arguments& given) {
    const T* left = given.Unbox<T>(0);
    const T* right = given.Unbox<T>(1);
    return left && right && *left == *right;
}

/// The members x, y, z and w, as far as they go, and a text that lists them.
template <typename T>
void AddComponents(Lua::ClassBinding& binding) {
    // The length must not exceed 4, the number of letters in "xyzw". A Vector2 stops after x and
    // y, and a Quaternion uses all four.
    for (int i = 0; i < T::length(); ++i) {
        // The closures capture i by value because scripts call them long after this loop has
        // ended.
        binding.Property(
            std::string(1, "xyzw"[i]), [i](const Arguments& given) { return Self<T>(given)[i]; },
            [i](const Arguments& given) {
                // Argument 0 is the object and argument 1 the new value. Self returns a reference,
                // so the assignment changes the script's own value and not a copy.
                Self<T>(given)[i] = given.As<float>(1);
                return Value();
            });
    }
    binding.Operator("__eq", AreEqual<T>).Operator("__tostring", [](const Arguments& given) {
        // The span views the components in the value's own memory and is formatted before the
        // function returns, so nothing points into the box afterwards. A Vector3 of 1.5, 2.5 and
        // 3.5 gives "(1.5, 2.5, 3.5)".
        const std::span numbers(glm::value_ptr(Self<T>(given)), T::length());
        return fmt::format("({})", fmt::join(numbers, ", "));
    });
}

/// A number stands for a vector of it, which makes scaling the same operation as `*` and `/`.
template <int Size>
Lua::ClassBinding& BindVector(HostTable& host, const char* name) {
    using V = Platform::Vector<Size>;
    Lua::ClassBinding& binding = host.Class<V>(name);
    AddComponents<V>(binding);
    // Returning the binding lets a caller go on chaining, as BindVectors does for Vector3.
    // Products and quotients work component by component: (1, 2) * (3, 4) is (3, 8), and a dot
    // product has to be asked for by name.
    return binding
        .Constructor([](const Arguments& given) {
            V vector;
            for (int i = 0; i < Size; ++i) {
                // Components that are not given become 0, so Vector3(1, 2) is (1, 2, 0) and
                // Vector3() equals Zero.
                vector[i] = NumberOr(given, i);
            }
            return Value::Boxed(vector);
        })
        .Operator("__add", Bind(+[](V a, V b) { return a + b; }))
        .Operator("__sub", Bind(+[](V a, V b) { return a - b; }))
        .Operator("__mul", Bind(+[](V a, V b) { return a * b; }))
        .Operator("__div", Bind(+[](V a, V b) { return a / b; }))
        .Operator("__unm", Bind(+[](V v) { return -v; }))
        .Property("Length", Bind(Platform::Length<Size>))
        .Property("LengthSquared", Bind(Platform::LengthSquared<Size>))
        .Property("Normalized", Bind(+[](V v) { return Platform::Normalized(v); }))
        .StaticProperty("Zero", Constant(V(0)))
        .StaticProperty("One", Constant(V(1)))
        .StaticMethod("Dot", Bind(Platform::Dot<Size>))
        .StaticMethod("Distance", Bind(Platform::Distance<Size>))
        .StaticMethod("Angle", Bind(Platform::Angle<Size>))
        .StaticMethod("ClampLength", Bind(Platform::ClampLength<Size>))
        .StaticMethod("Min", Bind(+[](V a, V b) { return glm::min(a, b); }))
        .StaticMethod("Max", Bind(+[](V a, V b) { return glm::max(a, b); }))
        .StaticMethod("Lerp", Bind(+[](V a, V b, float t) { return Platform::Lerp(a, b, t); }));
}

void BindVectors(HostTable& host) {
    namespace Direction = Platform::Direction;
    BindVector<2>(host, "Vector2");
    BindVector<4>(host, "Vector4");
    // The cross product and the named directions make sense in three dimensions alone, so they are
    // added here and not in the shared template.
    BindVector<3>(host, "Vector3")
        .StaticMethod("Cross", Bind(+[](Vector3 a, Vector3 b) { return Platform::Cross(a, b); }))
        .StaticProperty("Right", Constant(Direction::Right))
        .StaticProperty("Left", Constant(Direction::Left))
        .StaticProperty("Up", Constant(Direction::Up))
        .StaticProperty("Down", Constant(Direction::Down))
        .StaticProperty("Forward", Constant(Direction::Forward))
        .StaticProperty("Back", Constant(Direction::Back));
}

void BindQuaternion(HostTable& host) {
    using Q = Quaternion;
    Lua::ClassBinding& binding = host.Class<Q>("Quaternion");
    AddComponents<Q>(binding);
    binding.Constructor(Bind(Platform::FromXyzw))
        .Operator("__mul",
                  [](const Arguments& given) {
                      // The right operand picks the meaning. A boxed quaternion composes two
                      // rotations, with the right one applied first; anything else is read as a
                      // Vector3 and comes back rotated. The order of the operands therefore
                      // matters, unlike with the vectors' `*`.
                      const Q* turn = given.Unbox<Q>(1);
                      return turn ? Value::Boxed(given.As<Q>(0) * *turn)
                                  : Value::Boxed(given.As<Q>(0) * given.As<Vector3>(1));
                  })
        .Property("EulerAngles", Bind(Platform::EulerAngles))
        .Property("Normalized", Bind(+[](Q q) { return Platform::Normalized(q); }))
        .StaticProperty("Identity", Constant(Platform::IdentityRotation))
        .StaticMethod("Euler",
                      Bind(+[](float x, float y, float z) { return Platform::Euler(x, y, z); }))
        .StaticMethod("AngleAxis", Bind(Platform::AngleAxis))
        .StaticMethod("FromToRotation", Bind(Platform::FromToRotation))
        .StaticMethod("LookRotation", Bind(+[](Vector3 forward, std::optional<Vector3> up) {
                          // The up vector may be left out, in which case the platform's own up
                          // direction is used.
                          return Platform::LookRotation(forward,
                                                        up.value_or(Platform::Direction::Up));
                      }))
        .StaticMethod("Inverse", Bind(+[](Q q) { return Platform::Inverse(q); }))
        .StaticMethod("Lerp", Bind(+[](Q a, Q b, float t) { return Platform::Lerp(a, b, t); }))
        .StaticMethod("Slerp", Bind(Platform::Slerp));
}

void BindColor(HostTable& host) {
    Lua::ClassBinding& binding = host.Class<Color>("Color");
    AddField(binding, "r", &Color::r);
    AddField(binding, "g", &Color::g);
    AddField(binding, "b", &Color::b);
    AddField(binding, "a", &Color::a);
    // This array is gone when the function returns; Constant keeps its own copy of each colour, so
    // the getters do not depend on it.
    const std::pair<const char*, Color> named[] = {
        {"White", Color::White},    {"Black", Color::Black},   {"Clear", Color::Clear},
        {"Gray", Color::Gray},      {"Red", Color::Red},       {"Green", Color::Green},
        {"Blue", Color::Blue},      {"Yellow", Color::Yellow}, {"Cyan", Color::Cyan},
        {"Magenta", Color::Magenta}};
    for (const auto& [name, color] : named) {
        binding.StaticProperty(name, Constant(color));
    }
    binding
        .Constructor([](const Arguments& given) {
            // The three colour channels fall back to 0 but alpha to 1, so Color(0.5) is (0.5, 0,
            // 0, 1) and Color() is opaque black, not transparent.
            return Value::Boxed(Color{NumberOr(given, 0), NumberOr(given, 1), NumberOr(given, 2),
                                      NumberOr(given, 3, 1)});
        })
        .Operator("__eq", AreEqual<Color>)
        .Operator("__add", Bind(+[](Color a, Color b) { return a + b; }))
        .Operator("__sub", Bind(+[](Color a, Color b) { return a - b; }))
        .Operator(
            "__mul",
            [](const Arguments& given) {
                // Lua passes the operands in the order they were written, so the colour may be
                // second. For 0.5 * color, own is 1 and the number is read from place 0; for color
                // * 0.5, own is 0 and the number is read from place 1.
                const int own = given.Unbox<Color>(0) ? 0 : 1;
                const Color color = given.As<Color>(own);
                // When both operands are colours, own is 0 and this finds the second one, which
                // selects the product of two colours. Null means that the operand has to be a
                // number.
                const Color* other = given.Unbox<Color>(1 - own);
                return Value::Boxed(other ? color * *other : color * given.As<float>(1 - own));
            })
        .Operator("__tostring", Bind(+[](Color c) {
                      return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
                  }))
        .Method("WithAlpha", Bind(+[](Color color, float a) { return color.WithAlpha(a); }))
        .StaticMethod("Parse", Bind(+[](std::string text) { return Color::Parse(text); }))
        .StaticMethod("Lerp",
                      Bind(+[](Color a, Color b, float t) { return Platform::Lerp(a, b, t); }));
}

// R is the ray type and V the vector type of its two members. They have to match, since the
// constructor puts two V values straight into an R.
template <typename R, typename V>
void BindRay(HostTable& host, const char* name) {
    Lua::ClassBinding& binding = host.Class<R>(name);
    AddField(binding, "Origin", &R::Origin);
    AddField(binding, "Direction", &R::Direction);
    binding
        .Constructor(Bind(+[](V origin, V direction) {
            // Normalizing here makes the argument of PointAt a distance: from origin (0, 0) with
            // direction (0, 5), the stored direction is (0, 1) and PointAt(3) is (0, 3). The
            // Direction field stores what a script assigns unchanged, so after setting it to (0,
            // 2), PointAt(3) lies 6 away.
            return Value::Boxed(R{origin, Platform::Normalized(direction)});
        }))
        .Method("PointAt", [](const Arguments& given) {
            const R& ray = Self<R>(given);
            return Value::Boxed(ray.Origin + ray.Direction * given.As<float>(1));
        });
}

void BindRect(HostTable& host) {
    Lua::ClassBinding& binding = host.Class<Rect>("Rect");
    // These four numbers are the whole state and can be written. Center and Size get a getter
    // alone, so a script moves or resizes a rectangle through the fields.
    AddField(binding, "x", &Rect::x);
    AddField(binding, "y", &Rect::y);
    AddField(binding, "width", &Rect::width);
    AddField(binding, "height", &Rect::height);
    binding
        .Constructor(Bind(+[](float x, float y, float width, float height) {
            return Rect{x, y, width, height};
        }))
        .Operator("__eq", AreEqual<Rect>)
        .Property("Center", Bind(+[](Rect rect) { return rect.Center(); }))
        .Property("Size", Bind(+[](Rect rect) { return rect.Size(); }))
        .Method("Contains", Bind(+[](Rect rect, Vector2 point) { return rect.Contains(point); }));
}

void BindBounds(HostTable& host) {
    Lua::ClassBinding& binding = host.Class<Bounds>("Bounds");
    // Min and Max are the writable corners, although the constructor goes through
    // Bounds::FromCenter. Center, Size and Extents are worked out from the box on each read and
    // have no setter.
    AddField(binding, "Min", &Bounds::Min);
    AddField(binding, "Max", &Bounds::Max);
    binding.Constructor(Bind(Bounds::FromCenter))
        .Operator("__eq", AreEqual<Bounds>)
        .Property("Center", Bind(+[](Bounds box) { return box.Center(); }))
        .Property("Size", Bind(+[](Bounds box) { return box.Size(); }))
        .Property("Extents", Bind(+[](Bounds box) { return box.Extents(); }))
        .Method("Contains", Bind(+[](Bounds box, Vector3 point) { return box.Contains(point); }))
        .Method("Intersect", Bind(+[](Bounds box, Ray ray) { return box.Intersect(ray); }))
        .Method("Encapsulate", [](const Arguments& given) {
            // Works on the boxed value through Self because the box itself has to grow. A lambda
            // taking Bounds by value, like the ones above, would enlarge a copy and lose the
            // result.
            Self<Bounds>(given).Encapsulate(given.As<Vector3>(1));
            return Value();
        });
}

}  // namespace

void BindGeometry(HostTable& host) {
    BindVectors(host);
    BindQuaternion(host);
    BindColor(host);
    BindRay<Ray, Vector3>(host, "Ray");
    BindRay<Ray2D, Vector2>(host, "Ray2D");
    BindRect(host);
    BindBounds(host);
}

}  // namespace QELM::TarnWick
