# The shipped levels play to their end and are won under an address-space limit of 1 GB: the game
# sets aside no address space far beyond what it uses.
prepare() {
    # The sanitizers' shadow memory alone takes terabytes of address space, so there is nothing
    # to learn of such a build.
    [ "$optimised" = 1 ] || skip "a sanitized build reserves terabytes of address space"
    cat >limited <<SCRIPT
#!/usr/bin/env bash
ulimit -v 1000000
common="--display none --frame-time 0.0166667 --autoplay"
"$program" --level Campaign/World02/Level01 \$common --report first.json >first.txt 2>&1 &&
    grep -q '"outcome": "victory"' first.json &&
    exec "$program" --level Campaign/World02/Level02 \$common "\$@"
echo "The first level was not won under the limit:" >&2
cat first.txt >&2
exit 1
SCRIPT
    chmod +x limited
    program=$PWD/limited
}
ARGUMENTS=""
EXPECT_OUTCOME=victory
EXPECT_STATUS=0
