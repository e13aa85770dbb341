# A periodic trigger makes strings of growing sizes, up to 16 MB and round again, and drops all but
# one in 64, and of those the oldest: what the script drops is freed in pieces between what it
# keeps, and must go back to the system rather than stay with the process beside the account.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 300}"
prepare() {
    every_hundredth_of_a_second '{}' '
        local s = string.rep("x", (n % 64) * 262144)
        if n % 64 == 63 then big[#big + 1] = s end
        if #big > 12 then table.remove(big, 1) end'
}
EXPECT_OUTCOME=played
