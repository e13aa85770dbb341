# Every input just within its own bound at once: sounds that decode to nearly all that the sounds
# held may take, pictures up to the texels held, a Unit.json of nearly a million values, nearly as
# many units alive as may be, and ground whose slopes take most of their mesh points. Together they
# pass the level's memory budget while the records are made into catalogues: the load stops with
# the line that names that work, and the process stays within its memory.
prepare() {
    silent_sounds 9
    pictures_of_the_largest_side
    awk -v units="$EMPTY_UNITS" 'BEGIN {
        printf "{\"units\": {"
        for (i = 0; i < units; ++i) printf "%s\"Empty%d\":{}", (i ? "," : ""), i
        print "}}"
    }' >"$LEVEL/Unit.json"
    # One row of raised tiles: each sloping tile builds its own patch of mesh points.
    awk -v raised="$RAISED_TILES" 'BEGIN {
        flat = sprintf("%128s", ""); gsub(/ /, ".", flat)
        high = sprintf("%" raised "s", ""); gsub(/ /, "H", high)
        printf "{\"Include\": [\"../Coast.json\"], \"Legend\": {\"H\": {\"Height\": 16}},"
        printf " \"Units\": [{\"Name\": \"Ship\", \"At\": [24, 16], \"Afloat\": true}], \"Ground\": ["
        for (i = 0; i < 128; ++i)
            printf "%s\"%s\"", (i ? ", " : ""), (i == 8 ? high substr(flat, raised + 1) : flat)
        print "]}"
    }' >"$LEVEL/Level.map.json"
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local made = 0
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    if made < 48000 then
        for i = 1, 12000 do QELM.CreateUnit(-1, -1, "Grunt", 10, 10) end
        made = made + 12000
    end
end, 0.1)
LUA
}
RAISED_TILES=${RAISED_TILES:-100}
EMPTY_UNITS=${EMPTY_UNITS:-990000}
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 300}"
REFUSE_LINE='"outcome": "victory"'
EXPECT_LINE='The level needs more than the 512 MiB of memory that it may hold, while making the catalogues of the records of Campaign/World02/Pack'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
