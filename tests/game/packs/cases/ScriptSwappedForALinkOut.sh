# Whoever may change the pack swaps its script for a link to a file of the player's and back, as
# fast as they can, while the game loads the level again and again. Each time the game reads the
# script, or passes the link over; never the file behind it, which the script's error would quote.
# The race needs no other user: a link to a file that the player can read is the whole attack.
prepare() {
    echo 'secret_of_the_player hunter2_of_the_player' >secret.txt
    cp "$LEVEL/Trigger.lua.txt" script.kept
}
meanwhile() {
    # The script's bytes stay under a second name, linked back into place on every turn.
    exec perl -e '
        my ($secret, $kept, $script) = @ARGV;
        while (1) {
            symlink($secret, "$script.link");
            rename("$script.link", $script);
            link($kept, "$script.file");
            rename("$script.file", $script);
        }' "$PWD/secret.txt" "$PWD/script.kept" "$LEVEL/Trigger.lua.txt"
}
REPEAT_SECONDS=30
REFUSE_LINE='secret_of_the_player|hunter2'
EXPECT_OUTCOME=played
