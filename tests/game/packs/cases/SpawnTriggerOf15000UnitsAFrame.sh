# A trigger that makes 15,000 grunts at every step of a timer of a thousandth of a second, each
# frame under the most units that one frame may make: the battle stops once the units alive, or
# what they hold, pass their bound, naming the trigger.
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    for i = 1, 15000 do QELM.CreateUnit(-1, -1, "Grunt", 10, 10) end
end, 0.001)
LUA
}
EXPECT_LINE='(More than 50000 units would be alive at once|needs more than the 512 MiB of memory that a level may hold).*Trigger(\.lua)?\.txt:[0-9]+.*so the battle is stopped'
EXPECT_OUTCOME=unfinished
