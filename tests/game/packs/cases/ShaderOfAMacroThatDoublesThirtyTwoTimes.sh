# The canvas shader of the game with a macro that doubles itself 32 times, used once: its text is
# 2 KB and its expansion billions of terms, which a driver tries to compile. A pack's shaders are
# the game's code, so outside --dev the game's own is used, and one line says so.
prepare() {
    local shader=pack/Shaders/Ui/Canvas.shader
    mkdir -p "$(dirname "$shader")"
    {
        sed -n '1,/^@fragment/p' "$root/assets/Shaders/Ui/Canvas.shader"
        echo '#define B0 +1.0'
        for i in $(seq 32); do
            echo "#define B$i B$((i - 1)) B$((i - 1))"
        done
        sed '1,/^@fragment/d; s/fragColor = /fragColor = vec4(0.0 B32) + /' \
            "$root/assets/Shaders/Ui/Canvas.shader"
    } >"$shader"
    grep -q 'vec4(0.0 B32)' "$shader"
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 60}"
EXPECT_LINE='^pack/Shaders/Ui/Canvas\.shader is not used: outside a development run \(--dev\)'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
