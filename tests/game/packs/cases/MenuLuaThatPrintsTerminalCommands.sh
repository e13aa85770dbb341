# A pack's menu code, in a development run, prints a window title, a clear screen and a forged last
# line: standard output shows each as an escape, on its one line. The pack's main module then
# fails, and so does the launch, by name.
prepare() {
    mkdir -p pack/Bundles/Lua/Common
    cat >pack/Bundles/Lua/Common/main.lua.txt <<'LUA'
print("\27]0;owned\7\27[2J", "\r\ntarnwick: Campaign/World02/Pack: victory")
error("printed")
LUA
}
ARGUMENTS="--assets pack --display none --frame-time 0.0166667 --frames 60 --dev"
EXPECT_LINE='^tarnwick: The launch failed: Assets/Bundles/Lua/Common/main\.lua\.txt:2: printed$'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
