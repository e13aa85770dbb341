# Health, mana and turns that fixed point cannot hold: a heal of 1e30 wrapped round to a kill, and
# NaN or an infinite angle became whatever the conversion made of it. Each call is refused, once
# for each method with its line, and the battle goes on.
prepare() {
    every_hundredth_of_a_second 'nil' '
    local grunt = QELM.CreateUnit(-1, -1, "Grunt", 3, 19.5)
    for _, bad in ipairs({1e30, 1 / 0, -1 / 0, 0 / 0, 2e9}) do
        QELM.AddHealth(grunt, bad)
        QELM.SetHealthValue(grunt, bad)
        QELM.AddMana(grunt, bad)
        QELM.SetManaValue(grunt, bad)
        QELM.SetUnitRotationEuler(grunt, bad, bad, bad)
    end'
}
EXPECT_LINE='AddHealth at Trigger.txt:[0-9]+: \(1e\+30\) is no amount a unit can hold'
EXPECT_OUTCOME=played
