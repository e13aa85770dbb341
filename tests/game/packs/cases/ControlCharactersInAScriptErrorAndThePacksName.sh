# Terminal commands (a window title, clearing the screen, colours, a carriage return and a forged
# last line) and bytes that are not UTF-8, in a script's error and in the name of the pack's own
# folder, which a line about the pack's code repeats: each shows as an escape, on its line.
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    error("\27]0;owned\7\27[2J\27[31mred\r\ntarnwick: Campaign/World02/Pack: victory\n\255\254")
end, 1)
LUA
    mkdir -p pack/Bundles/Lua/Common
    echo 'return 1' >pack/Bundles/Lua/Common/main.lua.txt
    local name=$'pack\e]0;title\a\e[2J\r\xff'
    mv pack "$name"
    ARGUMENTS="${ARGUMENTS/--assets pack/--assets $name}"
}
EXPECT_LINE='^  error: .*\\x1b\]0;owned\\x07\\x1b\[2J\\x1b\[31mred\\r\\ntarnwick: Campaign/World02/Pack: victory\\n\\xff\\xfe'
REFUSE_LINE='^tarnwick: Campaign/World02/Pack: victory'
EXPECT_OUTCOME=played
