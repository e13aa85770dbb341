# The level's folder has neither a map description nor anything baked from one.
prepare() {
    rm "$LEVEL/Level.map.json"
}
EXPECT_LINE='^tarnwick: .*map description is missing: there is no Level\.map\.json in Bundles/Levels/Campaign/World02/Pack'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
