/*
 * Lets Lua tables run as tasks on components. StartTask passes its argument to TaskOf, which gives
 * a table to RunSteps, and RunSteps waits for whatever each step yields. A step may yield another
 * task source, so the two functions call each other.
 */
#include "game/shell/LuaCalls.h"
#include "game/shell/bindings/HostTable.h"
#include "platform/assets/Request.h"

namespace QELM::TarnWick {
namespace {

using Lua::Arguments;
using Lua::Bind;
using Operation = Platform::Request<bool>;

Task TaskOf(const Lua::Ref& source);

/// A table with MoveNext and Current. Current says what to wait for before the next step.
Task RunSteps(Lua::Ref steps) {
    const Lua::Ref moveNext = RequiredFunction(steps, "A task", "MoveNext");
    // The table is passed as its own first argument, as a Lua method call would do. An empty
    // result ends the task just as false does.
    for (Lua::Ref more = moveNext(steps); more && more.As<bool>(); more = moveNext(steps)) {
        const Lua::Ref current = steps["Current"];
        const Value awaited = current.Share();
        if (awaited.IsNil()) {
            // A step that yields nothing specific still gives up the rest of the frame, so an
            // endless loop in Lua does not block the game.
            co_await Platform::NextFrame();
        } else if (awaited.Is(Value::Kind::Integer) || awaited.Is(Value::Kind::Real)) {
            co_await Platform::WaitSeconds(awaited.AsReal());
        } else if (const TaskHandle* running = awaited.Unbox<TaskHandle>()) {
            co_await *running;
        } else if (const Operation* operation = awaited.Unbox<Operation>()) {
            co_await *operation;
        } else {
            // Anything else is treated as a task in itself, and the outer steps go on only once it
            // has finished.
            Task nested = TaskOf(current);
            co_await std::move(nested);
        }
    }
}

Task TaskOf(const Lua::Ref& source) {
    return source.IsTable() ? RunSteps(source) : source.As<Task>();
}

}  // namespace

void BindTasks(HostTable& host) {
    Lua::State& state = host.State();
    state.Class<Component>().Method("StartTask", Bind(+[](Handle<Component> owner, Lua::Ref task) {
                                        return owner->StartTask(TaskOf(task));
                                    }));
    state.Class<TaskHandle>()
        .Property("IsDone", Bind(+[](TaskHandle task) { return task.IsDone(); }))
        .Property("HasFailed", Bind(+[](TaskHandle task) { return task.HasFailed(); }))
        .Method("Stop", Bind(+[](TaskHandle task) { task.Stop(); }));
    state.Class<Operation>()
        .Property("IsDone", [](const Arguments& given) { return Self<Operation>(given).IsDone(); })
        .Property("Succeeded",
                  [](const Arguments& given) { return Self<Operation>(given).Succeeded(); });
}

}  // namespace QELM::TarnWick
