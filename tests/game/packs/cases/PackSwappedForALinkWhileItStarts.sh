# Whoever owns the pack swaps its folder for a link to another folder and back, as fast as they
# can, while the game starts it again and again. The other folder holds a map of another name
# that cannot be baked. The game lists one folder and hands that very folder to the baker, so a
# run either plays the pack or names the other's map; a baker that opened the pack again by its
# name would now and then be sent to bake a map that its folder does not hold.
prepare() {
    local other=other/Bundles/Levels/Campaign/World02/Pack
    mkdir -p "$other"
    echo '{"Ground": "of the other folder"}' >"$other/Other.map.json"
}
meanwhile() {
    exec perl -e '
        my ($pack, $other) = @ARGV;
        rename($pack, "$pack.real") or die;
        while (1) {
            symlink($other, "$pack.link");
            rename("$pack.link", $pack);
            symlink("$pack.real", "$pack.link");
            rename("$pack.link", $pack);
        }' "$PWD/pack" "$PWD/other"
}
REPEAT_SECONDS=30
FAILURE_LINE='Pack/Other\.map\.json: '
REFUSE_LINE='is in none of'
EXPECT_OUTCOME='played|load-failed'
