/*
 * Gives scripts their camera methods: smooth moves, an input block and queries about the camera's
 * limits and view. The places, distances and durations that a script passes are checked through
 * the API before they reach the camera, and a refused move leaves it as it was. The lambdas hold
 * the API by reference and ask it for the camera on each call, so the API must outlive the methods
 * registered on it.
 */
#include <optional>

#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"

namespace QELM::Engine::Script {
namespace {

// Used by the moves that take no duration, so SetCameraFocusSmooth(x, y) acts like
// SetCameraFocusSmoothOvertime(x, y, 1).
constexpr float DefaultDuration = 1;

Float2 ToFloat2(Vector2 point) {
    return {point.x, point.y};
}

void AddMoves(ScriptingApi& api) {
    api.Add("SetCameraFocusSmooth", [&api](float x, float y) {
        if (api.IsPlace("SetCameraFocusSmooth", {x, y})) {
            api.Camera().SetFocusSmooth(x, y, DefaultDuration);
        }
    });
    api.Add("SetCameraFocusSmoothOvertime", [&api](float x, float y, float duration) {
        // The duration is looked at only once the place has passed, so a call that is wrong in
        // both is refused for its place alone.
        if (api.IsPlace("SetCameraFocusSmoothOvertime", {x, y}) &&
            api.IsTime("SetCameraFocusSmoothOvertime", {duration})) {
            api.Camera().SetFocusSmooth(x, y, duration);
        }
    });
    api.Add("SetCameraDistanceSmooth", [&api](float distance) {
        if (api.IsDistance("SetCameraDistanceSmooth", distance)) {
            api.Camera().ZoomToSmooth(distance, DefaultDuration);
        }
    });
    api.Add("SetCameraDistanceSmoothOvertime", [&api](float distance, float duration) {
        if (api.IsDistance("SetCameraDistanceSmoothOvertime", distance) &&
            api.IsTime("SetCameraDistanceSmoothOvertime", {duration})) {
            api.Camera().ZoomToSmooth(distance, duration);
        }
    });
    api.Add("BlockCameraInput", [&api](bool set) { api.Camera().SetBlockInput(set); });
}

void AddQueries(ScriptingApi& api) {
    api.Add("GetCameraMaxDistance", [&api] { return api.Camera().GetMaxDistance(); });
    api.Add("GetCameraMinDistance", [&api] { return api.Camera().GetMinDistance(); });
    api.Add("GetCameraCurrentFocalPoint",
            [&api] { return ToFloat2(api.Camera().GetCurrentFocalPoint()); });
    api.Add("GetCameraBoundsCenterPoint",
            [&api] { return ToFloat2(api.Camera().GetVisibleAreaCenter()); });
    api.Add("GetCameraBoundsHeight", [&api] { return api.Camera().GetVisibleAreaHeight(); });
    api.Add("GetCameraBoundsWidth", [&api] { return api.Camera().GetVisibleAreaWidth(); });
    // A refused place has no answer: any number would read as a distance the camera could take.
    api.Add("GetCameraTargetPointMaxDistance", [&api](float x, float y) -> std::optional<float> {
        if (!api.IsPlace("GetCameraTargetPointMaxDistance", {x, y})) {
            return std::nullopt;
        }
        return api.Camera().GetTargetPointMaxDistance({x, y});
    });
}

}  // namespace

void AddCameraMethods(ScriptingApi& api) {
    AddMoves(api);
    AddQueries(api);
}

}  // namespace QELM::Engine::Script
