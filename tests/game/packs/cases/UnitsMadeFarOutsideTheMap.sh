# Places no map holds, or no number at all: each call that is handed one is refused, once with its
# line, rather than making units whose distances overflow in every frame.
prepare() {
    every_hundredth_of_a_second 'nil' '
    for _, far in ipairs({1e5, 1e9, 1e308, 1 / 0, -1 / 0, 0 / 0}) do
        QELM.CreateUnit(-1, -1, "Grunt", far, far)
    end
    if n % 100 == 1 then
        local grunt = QELM.CreateUnit(-1, -1, "Grunt", 3, 19.5)
        QELM.SetUnitPosition2D(grunt, 1e30, 1e30)
        QELM.Move(grunt, 0 / 0, 10)
    end'
}
EXPECT_LINE='CreateUnit at Trigger.txt:[0-9]+: \(100000, 100000\) lies outside any map'
REFUSE_LINE='Negative value passed to Sqrt'
EXPECT_OUTCOME=played
