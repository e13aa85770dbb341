# One level of a pack that holds twenty-four maps of the largest ground, each of which takes about
# a second to bake, started at the menus on the wall clock: together they take longer than the bake
# of a level may, so the baker is stopped at that time, naming the map that it was baking, and the
# level is refused with that line while the menus go on drawing.
prepare() {
    many_largest_maps_started_at_the_menus || return 1
}
# Some 2 s before the level is started and 10 s of its bake, while the menus are drawn on, and then
# the page that says why the level was refused: a bake that held the frames up would take the run
# past its time.
ARGUMENTS="--assets pack --display none --frames 3060 --input input.json"
EXPECT_STATUS=0
SECONDS_LIMIT=18
EXPECT_LINE='^tarnwick: The level could not be loaded\. baker: Bundles/Levels/Campaign/World02/Pack/[A-Za-z0-9]+\.map\.json: .*longer than 10 s'
