# The script shows a message when the second wave comes. Autoplay reads it for a while, answers it
# as a player would, and plays on to victory.
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
Game.OnWave(2, function()
    QELM.ShowMessage("Brutes ahead", "Arrows barely dent their armour.", "wave")
end)
LUA
}
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_OUTCOME=victory
EXPECT_STATUS=0
