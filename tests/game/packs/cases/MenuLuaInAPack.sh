# A pack that brings its own main module for the menus, which would write a file as the player:
# without --dev it is skipped with one line, and the game's own menus start as ever.
prepare() {
    mkdir -p pack/Bundles/Lua/Common
    echo 'io.open("taken", "w"):write("the pack ran")' >pack/Bundles/Lua/Common/main.lua.txt
}
ARGUMENTS="--assets pack --display none --frame-time 0.0166667 --frames 60"
EXPECT_LINE='^pack/Bundles/Lua/Common/main\.lua\.txt is not used: outside a development run \(--dev\)'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
