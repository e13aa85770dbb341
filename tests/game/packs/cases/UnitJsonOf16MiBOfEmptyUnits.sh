# A Unit.json within the bound on a file's size that holds 1.7 million empty units, each of its own
# name: its values are counted before it is parsed, and the level does not load.
prepare() {
    awk 'BEGIN {
        for (c = 35; c <= 126; ++c) if (c != 92) digit[n++] = sprintf("%c", c)
        printf "{\"units\": {"
        for (i = 0; i < 1700000; ++i) {
            key = ""
            for (v = i; v >= 0; v = int(v / n) - 1) key = digit[v % n] key
            printf "%s\"%s\":{}", (i ? "," : ""), key
        }
        print "}}"
    }' >"$LEVEL/Unit.json"
    [ "$(stat -c %s "$LEVEL/Unit.json")" -le $((16 << 20)) ]
}
EXPECT_LINE='Unit\.json: it holds 1700002 values, more than the 1000000 that are read of a file'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
