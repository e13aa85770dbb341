# Under --dev, periodic triggers print a text of 16 MB and raise an error of 16 MB: each log line is
# cut, saying how much was left out.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100} --dev"
EXPECT_LINE='[0-9]+ bytes left out'
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local big = string.rep("x", 16 * 1024 * 1024)
QELM.TriggerAddTimerEventPeriodicIndefinite(function() print(big) end, 0.01)
QELM.TriggerAddTimerEventPeriodicIndefinite(function() error(big) end, 0.01)
LUA
}
EXPECT_OUTCOME=played
