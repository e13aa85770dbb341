# A periodic trigger sends a new analytics event whose name and parameters are 16 MB each: both are
# cut, and the events kept are bounded.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100} --dev"
EXPECT_LINE='LogEvent.*cut'
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local big = string.rep("x", 16 * 1024 * 1024)
local n = 0
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    n = n + 1
    QELM.LogEvent("e" .. n .. big, big)
end, 0.01)
LUA
}
