# A sub-wave that would wait longer than the battle may last: the wave reader refuses the value at
# its field, as one that its type cannot hold, and the level does not load.
prepare() {
    sed -i '0,/"initialDelay": 6/s//"initialDelay": 1e308/' "$LEVEL/SpawnWaves.json"
}
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_LINE='SpawnWaves\.json of level Campaign/World02/Pack cannot be read: Value out of range: 1e\+308; initialDelay lies from 0 to 600 \(at spawn_waves\["Wave0[0-9]"\]\.spawn_lanes\[0\]\.sub_waves\[[0-9]+\]\.initial_delay\)'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
