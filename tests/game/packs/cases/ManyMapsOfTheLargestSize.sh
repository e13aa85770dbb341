# Thirty levels, each with a map of the largest ground that takes a second or two to bake, in a
# pack started at the menus: the start bakes none of them, and the level chosen there bakes its own
# map as it starts, so that the last of them plays as the first would, however many lie beside it.
prepare() {
    levels_of_the_largest_ground 30 || return 1
    mkdir -p pack/Bundles/Data
    echo '{"worlds": [{"path": "Campaign/World02", "levels": [{"path": "Pack29", "displayName": "Last"}]}]}' \
        >pack/Bundles/Data/Campaign.json
    # The launch's tap, then the button of the campaign's one card.
    echo '[{"frame": 30, "click": [640, 360]}, {"frame": 100, "click": [357, 123]}]' >input.json
}
ARGUMENTS="--assets pack --display none --frame-time 0.05 --frames 400 --input input.json --dev"
EXPECT_OUTCOME=played
EXPECT_STATUS=0
# Only a battle that began has a busiest frame.
EXPECT_LINE='^The busiest frame made [1-9][0-9]* units'
REFUSE_LINE='longer than 10 s|could not be loaded|^error'
