# A map that includes a file by its absolute path is refused, and nothing of that file is quoted.
prepare() {
    sed -i 's|"Include": \["../Coast.json"\]|"Include": ["../Coast.json", "/etc/passwd"]|' \
        "$LEVEL/Level.map.json"
    grep -q /etc/passwd "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: "Include" names "/etc/passwd", which lies outside the source roots'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
