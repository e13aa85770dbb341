# A pack's menu code, in a development run, asks the desktop's opener for a mail link that attaches
# one of the player's files, and for an option: neither is handed over, and the stand-in opener on
# the path says so if it is ever started. An https page is still opened, by an opener that finds
# SIGPIPE as any program does, not ignored as the game has it. With the menus' main module replaced
# the launch itself fails, and says so.
prepare() {
    mkdir -p pack/Bundles/Lua/Common bin
    cat >bin/xdg-open <<'SH'
#!/bin/sh
case $1 in
    https://*)
        ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)
        [ $((0x$ignored >> 12 & 1)) = 0 ] || echo "the opener was started with SIGPIPE ignored" >&2
        ;;
    *) echo "the opener was started with $*" >&2 ;;
esac
SH
    chmod +x bin/xdg-open
    cat >pack/Bundles/Lua/Common/main.lua.txt <<'LUA'
Host.Application.OpenLink("https://example.invalid/page")
pcall(Host.Application.OpenLink, "--manual")
local _, refusal = pcall(Host.Application.OpenLink,
                         "mailto:x@example.invalid?attach=/home/player/secret.txt")
-- The opener runs apart from the game: it is given the time to say that it was started.
local start = os.clock()
while os.clock() - start < 0.5 do end
error(refusal)
LUA
    ENVIRONMENT="PATH=$PWD/bin:$PATH"
}
ARGUMENTS="--assets pack --display none --frame-time 0.0166667 --frames 60 --dev"
EXPECT_LINE='^tarnwick: The launch failed: .*"mailto:x@example\.invalid\?attach=/home/player/secret\.txt" is not opened: only an https address without a user name or password is\.'
REFUSE_LINE='the opener was started'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
