# Under an address-space limit of 700 MB a trigger keeps strings until the system has no more
# memory to give, well within the budget, and the battle fails for it: the run still writes its
# report and ends naming the memory, although the memory that the end itself needs is gone too.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 3000}"
prepare() {
    # The sanitizers' shadow memory alone takes terabytes of address space.
    [ "$optimised" = 1 ] || skip "a sanitized build reserves terabytes of address space"
    every_hundredth_of_a_second '{}' '
        for i = 1, 200 do big[#big + 1] = string.rep("x", 65536) .. #big end'
    cat >limited <<SCRIPT
#!/usr/bin/env bash
ulimit -v 700000
exec "$program" "\$@"
SCRIPT
    chmod +x limited
    program=$PWD/limited
}
EXPECT_LINE="^tarnwick: The game could not get the memory that it asked for"
EXPECT_OUTCOME=unfinished
EXPECT_STATUS=1
