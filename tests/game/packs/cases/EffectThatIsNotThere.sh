# A weapon that names an effect that is not there: the closing account names the file and line of
# the weapon that asks for it, though the effect is looked up among the effects.
prepare() {
    cat >"$LEVEL/Weapon.json" <<'JSON'
{"weapons": {
  "Bow": {"effectName": "No Such Effect",
    "stats": {"preSwing": 0.15, "backSwing": 0.15, "period": 0.6, "range": 2.6, "scanRange": 2.6}}}}
JSON
}
EXPECT_LINE='^  error: Effect Data Error: Invalid name <No Such Effect> to get Effect\. \["No Such Effect" is at Campaign/World02/Pack/Weapon\.json:2\]$'
EXPECT_OUTCOME=played
