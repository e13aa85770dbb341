# A periodic trigger records statistics of units named by a list that holds one 16 MB text two
# hundred times: each name is read where Lua holds it and cut, not copied whole first.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100} --dev"
EXPECT_LINE='LogEndGameUnitHps: a text of 16777216 bytes is cut'
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local big = string.rep("x", 16 * 1024 * 1024)
local many = {}
for i = 1, 200 do many[i] = big end
local n = 0
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    n = n + 1
    QELM.LogEndGameUnitHps("k" .. n, many)
    QELM.LogEndGameUnitsTotalHp("t" .. n, many)
end, 0.01)
LUA
}
