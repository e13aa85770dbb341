# A message names a picture that the board's atlas lacks: the message is shown without it, and a run
# without the developer log ends with the picture named.
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
Game.OnWave(2, function()
    QELM.ShowMessage("Brutes ahead", "Arrows barely dent their armour.", "NoSuchPicture")
end)
LUA
}
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_LINE='^  warning: The message board has no picture "NoSuchPicture", so the message is shown without it'
EXPECT_OUTCOME=victory
EXPECT_STATUS=0
