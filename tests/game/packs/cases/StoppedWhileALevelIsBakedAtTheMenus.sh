# The menus start a level whose twenty-four maps of the largest ground bake for longer than a level
# may, and the run is told to stop while the baker works: it ends within a second, with its report.
prepare() {
    many_largest_maps_started_at_the_menus || return 1
    cat >stopped <<SCRIPT
#!/usr/bin/env bash
"$program" "\$@" &
game=\$!
# The stop comes a second into the bake, however slowly this build reaches it.
for _ in \$(seq 1 600); do
    ps --ppid "\$game" -o comm= | grep -q baker && break
    kill -0 "\$game" 2>/dev/null || break
    sleep 0.1
done
sleep 1
ps --ppid "\$game" -o comm= | grep -q baker || echo "no bake was under way at the stop" >&2
kill -TERM "\$game"
start=\$(date +%s%N)
wait "\$game"
status=\$?
ms=\$(((\$(date +%s%N) - start) / 1000000))
[ "\$ms" -le 1000 ] || echo "the game took \$ms ms to end after its stop" >&2
exit "\$status"
SCRIPT
    chmod +x stopped
    program=$PWD/stopped
}
ARGUMENTS="--assets pack --display none --frames 100000 --input input.json"
EXPECT_OUTCOME=unfinished
EXPECT_STATUS=1
EXPECT_LINE='^tarnwick: The run was stopped from outside \(SIGTERM\)'
REFUSE_LINE='no bake was under way|took [0-9]+ ms to end|could not be loaded'
SECONDS_LIMIT=8
