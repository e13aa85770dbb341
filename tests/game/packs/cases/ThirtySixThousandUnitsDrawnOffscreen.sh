# A trigger that makes 36,000 units in three frames, drawn off screen: the software driver keeps
# what each draw makes until the frame is shown, outside the memory account, and one frame of them
# added some 250 MB to the process between two looks at its resident memory. The draws look at it
# as they go, leave the rest of the frame undrawn past its ceiling, and the battle stops for its
# memory within 1 GB.
prepare() {
    # Under the address sanitizer the resident size is not watched, and so nothing ends the battle.
    [ "$optimised" = 1 ] || skip "a sanitized build watches only the memory account"
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local made = 0
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    if made < 36000 then
        for i = 1, 12000 do QELM.CreateUnit(-1, -1, "Grunt", 10, 10) end
        made = made + 12000
    end
end, 0.1)
LUA
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 300}"
EXPECT_LINE='^tarnwick: The battle needs more than the 512 MiB of memory that a level may hold, so the battle is stopped'
EXPECT_OUTCOME=unfinished
EXPECT_STATUS=1
