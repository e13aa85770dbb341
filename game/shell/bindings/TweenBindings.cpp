/*
 * Publishes the tween library to Lua: single tweens, sequences, starters, default parameters and
 * the transform shortcuts. AddControls registers the same controls on both Tween and Sequence,
 * which works because the ValueTraits below read a boxed Sequence as a Tween. Tweens of arbitrary
 * values go through To, which reads the start, lets Mix blend it with the end according to the
 * end's kind, and passes the result to a setter. BindTweens is the entry point.
 */
#include "game/shell/bindings/HostTable.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

/// A sequence serves wherever a tween does.
template <>
struct Platform::ValueTraits<Platform::Tween> : BoxedTraits<Tween> {
    // Sequence is tried first because the plain boxed read looks for a Tween. This is what lets a
    // control written for Tween be called on a sequence, and a sequence be inserted into another
    // one.
    static void Read(const Value& value, Tween& target, const Resolver& resolver) {
        if (const Sequence* sequence = value.Unbox<Sequence>()) {
            target = *sequence;
        } else {
            BoxedTraits::Read(value, target, resolver);
        }
    }
};

// Lets Set and the Defaults property take a whole TweenParameters object from a script.
template <>
struct Platform::ValueTraits<Platform::TweenParameters> : BoxedTraits<TweenParameters> {};

namespace QELM::TarnWick {
namespace {

namespace Tweens = Platform::Tweens;
using Lua::Arguments;
using Lua::Bind;
using Platform::Color;
using Platform::Ease;
using Platform::LoopType;
using Platform::Quaternion;
using Platform::Rect;
using Platform::Sequence;
using Platform::Tween;
using Platform::TweenParameters;
using Platform::Vector3;
using Tweens::Aspect;
using Tweens::Space;

using Flag = std::optional<bool>;
using Target = Handle<Transform>;
using OptionalSpace = std::optional<Space>;

/// Gives back what the method was called on, so that a sequence stays one down the chain.
Lua::Native Chained(Lua::Native method) {
    // The result of the inner method is dropped. RefAt(0) is the receiver as Lua passed it, not
    // the Tween it was read as, so after SetDelay on a sequence a script can still call Join.
    return [method = std::move(method)](const Arguments& given) -> Value {
        method(given);
        return given.RefAt(0);
    };
}

/// By name, by number, or as a function of (time, duration, overshoot, period).
void SetEase(const Tween& tween, const Value& ease) {
    if (!ease.Is(Value::Kind::Function)) {
        tween.SetEase(Platform::FromValue<Ease>(ease));
        return;
    }
    constexpr float UsualOvershoot = 1.70158f;
    const auto curve = Platform::FromValue<std::function<float(float, float, float, float)>>(ease);
    // A duration of 1 is passed, so the Lua curve sees time as a fraction: halfway it is called
    // with 0.5, 1, the overshoot and a period of 0. The curve is captured by copy because the
    // tween calls it long after this function has returned.
    tween.SetEase([curve](float time) { return curve(time, 1, UsualOvershoot, 0); });
}

// Kill is the one method here that is not chained, so it gives the script nothing to call further
// methods on. Its missing flag means that the tween is not completed first.
void AddControls(Lua::ClassBinding& binding) {
    const std::pair<const char*, Tween (Tween::*)(Tween::Action) const> actions[] = {
        {"OnStart", &Tween::OnStart},
        {"OnUpdate", &Tween::OnUpdate},
        {"OnLoop", &Tween::OnLoop},
        {"OnComplete", &Tween::OnComplete},
        {"OnKill", &Tween::OnKill}};
    for (const auto& [name, set] : actions) {
        // The member pointer is copied into the lambda, since name and set refer into an array
        // that is gone once this function returns. The same holds for run below.
        binding.Method(name, Chained(Bind([set = set](Tween tween, Tween::Action action) {
                           (tween.*set)(std::move(action));
                       })));
    }
    const std::pair<const char*, void (Tween::*)() const> commands[] = {
        {"Play", &Tween::Play},
        {"Pause", &Tween::Pause},
        {"Restart", &Tween::Restart},
        {"Complete", &Tween::Complete}};
    for (const auto& [name, run] : commands) {
        binding.Method(name, Chained(Bind([run = run](Tween tween) { (tween.*run)(); })));
    }
    binding.Method("SetEase", Chained(Bind(SetEase)))
        .Method("SetDelay", Chained(Bind(+[](Tween t, float seconds) { t.SetDelay(seconds); })))
        .Method("SetLoops", Chained(Bind(+[](Tween t, int count, std::optional<LoopType> type) {
                    t.SetLoops(count, type.value_or(LoopType::Restart));
                })))
        .Method("SetAutoKill", Chained(Bind(+[](Tween t, bool kills) { t.SetAutoKill(kills); })))
        .Method(
            "SetTarget",
            Chained(Bind(+[](Tween t, Handle<Platform::Object> target) { t.SetTarget(*target); })))
        .Method("Set", Chained(Bind(+[](Tween t, TweenParameters all) { t.Set(all); })))
        .Method("Kill", Bind(+[](Tween t, Flag complete) { t.Kill(complete.value_or(false)); }))
        .Property("IsAlive", Bind(+[](Tween t) { return t.IsAlive(); }))
        .Property("IsPlaying", Bind(+[](Tween t) { return t.IsPlaying(); }))
        .Property("IsComplete", Bind(+[](Tween t) { return t.IsComplete(); }))
        .Property("Duration", Bind(+[](Tween t) { return t.Duration(); }));
}

// Wraps a sequence method that takes one argument, whose type is deduced from the member pointer.
// References and const are stripped from it, so that the argument is read from Lua as a plain
// value. Index 1 is the first real argument, as index 0 holds the sequence.
template <typename Argument>
Lua::Native SequenceStep(Sequence (Sequence::*step)(Argument) const) {
    return Chained([step](const Arguments& given) {
        (Self<Sequence>(given).*step)(given.As<std::remove_cvref_t<Argument>>(1));
        // Only a placeholder: Chained ignores it and returns the receiver.
        return Value();
    });
}

void BindSequence(HostTable& host) {
    Lua::ClassBinding& binding = host.Class<Sequence>("Sequence");
    // Adds the shared controls to this class as well, so a sequence can be paused, looped or
    // killed like a single tween.
    AddControls(binding);
    binding.Constructor([](const Arguments&) { return Value::Boxed(Sequence()); })
        .Method("Append", SequenceStep(&Sequence::Append))
        .Method("Join", SequenceStep(&Sequence::Join))
        .Method("AppendInterval", SequenceStep(&Sequence::AppendInterval))
        .Method("AppendAction", SequenceStep(&Sequence::AppendAction))
        .Method("Insert", Chained([](const Arguments& given) {
                    // Insert takes two arguments, which SequenceStep cannot pass on, so it reads
                    // them itself: a number at index 1 and the tween at index 2.
                    Self<Sequence>(given).Insert(given.As<float>(1), given.As<Tween>(2));
                    return Value();
                }));
}

// The end value must already be known to hold a T, as its pointer is used unchecked; Mix tests
// that before each call. The blend is unclamped so that easing may overshoot: from 0 to 10 at t =
// 1.1 gives 11.
template <typename T>
Value MixBoxes(const Value& from, const Value& to, float t) {
    return Value::Boxed(Platform::LerpUnclamped(Platform::FromValue<T>(from), *to.Unbox<T>(), t));
}

/// A text is typed over the old one, a whole character at a time.
std::string MixTexts(const std::string& from, const std::string& to, float t) {
    // Gives the byte position that lies the share t into a text. Unlike the other blends it clamps
    // t, because an overshooting curve would otherwise place the cut outside the text.
    const auto cut = [t](const std::string& text) {
        auto place = static_cast<size_t>(static_cast<float>(text.size()) * Platform::Clamp01(t));
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves on to the next
        // character's start. In "éa", three bytes long, t = 0.5 gives place 1, inside the é, and
        // the loop moves it to 2.
        while (place < text.size() && (text[place] & 0xC0) == 0x80) {
            ++place;
        }
        return place;
    };
    // Each text is cut in proportion to its own length. Halfway from "abcd" to "WXYZ" this gives
    // "WXcd", and halfway from "ab" to "WXYZ" it gives "WXb".
    return to.substr(0, cut(to)) + from.substr(cut(from));
}

/// The kind of the end value says how to get there.
Value Mix(const Value& from, const Value& to, float t) {
    // The start value must be readable as the kind of the end value, since each branch converts it
    // to that kind.
    if (to.Is(Value::Kind::Text)) {
        return MixTexts(from.AsText(), to.AsText(), t);
    }
    // Rotations need spherical blending; mixing the components one by one would not turn at an
    // even speed.
    if (const Quaternion* end = to.Unbox<Quaternion>()) {
        return Value::Boxed(Platform::Slerp(Platform::FromValue<Quaternion>(from), *end, t));
    }
    if (const Rect* end = to.Unbox<Rect>()) {
        // The two corners are blended separately, so position and size change together.
        const auto start = Platform::FromValue<Rect>(from);
        return Value::Boxed(Rect::FromCorners(Platform::LerpUnclamped(start.Min(), end->Min(), t),
                                              Platform::LerpUnclamped(start.Max(), end->Max(), t)));
    }
    // When no boxed type matches, both values are read as numbers. The result is a real number
    // even between integers: from 0 to 5 at t = 0.5 it is 2.5.
    return to.Unbox<Platform::Vector2>()   ? MixBoxes<Platform::Vector2>(from, to, t)
           : to.Unbox<Vector3>()           ? MixBoxes<Vector3>(from, to, t)
           : to.Unbox<Platform::Vector4>() ? MixBoxes<Platform::Vector4>(from, to, t)
           : to.Unbox<Color>()             ? MixBoxes<Color>(from, to, t)
                                           : std::lerp(from.AsReal(), to.AsReal(), double{t});
}

Tween To(std::function<Value()> get, std::function<void(Value)> set, Value end, float duration) {
    // The start value is read inside the function given to Start, when the motion is made, and not
    // when To is called. A tween therefore begins from what get returns at that moment.
    return Tweens::Start(duration, [=]() -> Tweens::Motion {
        // At exactly 1 the end value itself is passed on, which avoids rounding and keeps its
        // kind, so an integer 5 arrives as 5 and not as a real. Values of t above 1 still go
        // through Mix.
        return [=, start = get()](float t) { set(t == 1 ? end : Mix(start, end, t)); };
    });
}

/// Any field of a component, such as a light's Color or Intensity or a group's Alpha.
Tween TweenField(Handle<Component> owner, std::string field, Value end, float duration) {
    const Component& target = *owner;
    // Both lambdas copy the handle and the field name and go through the handle on every access,
    // rather than holding on to a reference. Setting the component as target lets Kill and
    // IsTweening find the tween by its component.
    return To([=] { return Platform::GetField(*owner, field); },
              [=](const Value& value) { Platform::SetField(*owner, field, value); }, end, duration)
        .SetTarget(target);
}

// Defaults is returned by value, so changing a field of what a script reads leaves the settings
// untouched; the script has to assign the whole object back. TimeScale is written straight into
// the current settings.
void BindStarters(HostTable& host) {
    host.Class<Tweens::Settings>("Tweens")
        .StaticMethod("To", Bind(To))
        .StaticMethod("Between", Bind(+[](Value start, Value end, float duration,
                                          std::function<void(Value)> set) {
                          // Between is To with a getter that returns the given start, so nothing
                          // has to be read from the scene.
                          return To([start] { return start; }, set, end, duration);
                      }))
        .StaticMethod("After", Bind(Tweens::After))
        .StaticMethod("Eased", Bind(Platform::Eased))
        .StaticMethod("Kill", Bind(+[](Handle<Platform::Object> target, Flag complete) {
                          // A left-out flag means false, here and in KillAll, where an empty
                          // optional compares unequal to true.
                          Tweens::Kill(*target, complete.value_or(false));
                      }))
        .StaticMethod("KillAll", Bind(+[](Flag complete) { Tweens::KillAll(complete == true); }))
        .StaticMethod("IsTweening", Bind(+[](Handle<Platform::Object> target) {
                          return Tweens::IsTweening(*target);
                      }))
        .StaticProperty("TimeScale", Bind(+[] { return Tweens::CurrentSettings().TimeScale; }),
                        Bind(+[](float scale) { Tweens::CurrentSettings().TimeScale = scale; }))
        .StaticProperty(
            "Defaults", Bind(+[] { return Tweens::CurrentSettings().Defaults; }),
            Bind(+[](TweenParameters all) { Tweens::CurrentSettings().Defaults = all; }));
    host.State().Class<Component>().Method("Tween", Bind(TweenField));
}

void BindParameters(HostTable& host) {
    Lua::ClassBinding& binding = host.Class<TweenParameters>("TweenParameters");
    // Scripts start from the default parameters and then change single fields through the entries
    // below.
    binding.Constructor(Constant(TweenParameters()));
    AddField(binding, "Curve", &TweenParameters::Curve);
    AddField(binding, "Delay", &TweenParameters::Delay);
    AddField(binding, "Loops", &TweenParameters::Loops);
    AddField(binding, "Looping", &TweenParameters::Looping);
    AddField(binding, "AutoKill", &TweenParameters::AutoKill);
}

// Each method that takes a space falls back to Local when the script leaves it out. Rotate
// likewise falls back to the shortest turn, and FollowPath to straight segments.
void BindTransformTweens(Lua::ClassBinding& transform) {
    transform
        .Method("Move", Bind(+[](Target self, Vector3 end, float duration, OptionalSpace space) {
                    return Tweens::Move(*self, end, duration, space.value_or(Space::Local));
                }))
        .Method("MoveAlong", Bind(+[](Target self, Tweens::Axis axis, float end, float duration,
                                      OptionalSpace space) {
                    return Tweens::MoveAlong(*self, axis, end, duration,
                                             space.value_or(Space::Local));
                }))
        .Method("Rotate", Bind(+[](Target self, Vector3 angles, float duration,
                                   std::optional<Tweens::Turn> turn, OptionalSpace space) {
                    return Tweens::Rotate(*self, angles, duration,
                                          turn.value_or(Tweens::Turn::Shortest),
                                          space.value_or(Space::Local));
                }))
        .Method("Scale", Bind(+[](Target self, Vector3 end, float duration) {
                    return Tweens::Scale(*self, end, duration);
                }))
        .Method("ScaleFrom", Bind(+[](Target self, Vector3 start, float duration) {
                    return Tweens::ScaleFrom(*self, start, duration);
                }))
        .Method("Punch", Bind(+[](Target self, Aspect aspect, Vector3 punch, float duration) {
                    return Tweens::Punch(*self, aspect, punch, duration);
                }))
        .Method("Shake", Bind(+[](Target self, Aspect aspect, Vector3 strength, float duration) {
                    return Tweens::Shake(*self, aspect, strength, duration);
                }))
        .Method("Jump", Bind(+[](Target self, Vector3 end, float height, int hops, float duration,
                                 OptionalSpace space) {
                    return Tweens::Jump(*self, end, height, hops, duration,
                                        space.value_or(Space::Local));
                }))
        .Method("FollowPath",
                Bind(+[](Target self, std::vector<Vector3> points, float duration,
                         std::optional<Tweens::PathShape> shape, OptionalSpace space) {
                    // The lambda owns its points, so they can be moved on instead of copied.
                    return Tweens::FollowPath(*self, std::move(points), duration,
                                              shape.value_or(Tweens::PathShape::Straight),
                                              space.value_or(Space::Local));
                }));
}

}  // namespace

void BindTweens(HostTable& host) {
    AddControls(host.Class<Tween>("Tween"));
    BindSequence(host);
    BindStarters(host);
    BindParameters(host);
    // These methods are added to the Transform class held by the Lua state, so scripts call them
    // on the transform itself.
    BindTransformTweens(host.State().Class<Transform>());
    // The enums give scripts names for the options that the methods above accept.
    host.Enum<Ease>("Ease");
    host.Enum<LoopType>("LoopType");
    host.Enum<Space>("Space");
    host.Enum<Aspect>("Aspect");
    host.Enum<Tweens::Axis>("Axis");
    host.Enum<Tweens::Turn>("Turn");
    host.Enum<Tweens::PathShape>("PathShape");
}

}  // namespace QELM::TarnWick
