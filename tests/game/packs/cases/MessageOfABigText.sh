# Message board pages whose title and content are 16 MB each, from a periodic trigger: both are cut,
# and the pages that wait their turn are bounded.
ARGUMENTS+=" --dev"
EXPECT_LINE='ShowMessage.*cut'
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local big = string.rep("x", 16 * 1024 * 1024)
local n = 0
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    n = n + 1
    QELM.ShowMessage(big, big, "build", "wave")
end, 0.01)
LUA
}
