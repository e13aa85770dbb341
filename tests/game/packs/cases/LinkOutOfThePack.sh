# The level's units are a link to a file of the player's outside the pack: the file is never read,
# so no line can quote it, and the link is named as what is not used.
prepare() {
    echo "a secret line" >secret.txt
    ln -sf "$PWD/secret.txt" "$LEVEL/Unit.json"
}
EXPECT_LINE='Pack/Unit\.json is not used: it leads out of pack'
REFUSE_LINE='secret line|last read'
ARGUMENTS+=" --dev"
EXPECT_OUTCOME=played
