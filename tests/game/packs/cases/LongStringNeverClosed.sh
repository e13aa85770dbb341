# A script whose long string is never closed does not load; a run without the developer log ends
# with the module's file and the line where the string opened.
prepare() {
    printf 'local a = 1\nlocal text = [[\nnever closed\n' >>"$LEVEL/Trigger.lua.txt"
}
EXPECT_LINE='unfinished long string.*\[Campaign/World02/Pack/Trigger\.lua\.txt:[0-9]+\]$'
EXPECT_OUTCOME=played
