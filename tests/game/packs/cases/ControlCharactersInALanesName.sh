# A lane whose name holds terminal commands and leaves the road: the baker's line names it, and the
# game repeats that line; both show the commands as escapes.
prepare() {
    sed -i 's|"Road": \[\[3, 19.5\]|"\\u001b]0;owned\\u0007\\u001b[2J\\rRoad": [[3, 2]|' \
        "$LEVEL/Level.map.json"
    grep -q 'owned' "$LEVEL/Level.map.json"
}
EXPECT_LINE='^tarnwick: baker: .*"\\x1b\]0;owned\\x07\\x1b\[2J\\rRoad" is off the'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
