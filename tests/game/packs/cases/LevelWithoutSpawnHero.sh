# A level whose script never calls Game.SpawnHero has no hero to speak; the error names the level's
# own line that asks for one, not the shared script's.
prepare() {
    sed -i '/^Game.SpawnHero(/d' "$LEVEL/Trigger.lua.txt"
}
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_LINE='Game\.Say: there is no unit to speak.*\[Campaign/World02/Pack/Trigger\.lua\.txt:[0-9]+\]'
EXPECT_OUTCOME=victory
