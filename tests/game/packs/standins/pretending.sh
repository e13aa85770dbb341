# What the stand-ins share: each takes the game's options, and then plays nothing. Sourced by each.
assets="" report="" frames=0
while [ $# -gt 0 ]; do
    case $1 in
    --assets) assets=$2 && shift ;;
    --report) report=$2 && shift ;;
    --frames) frames=$2 && shift ;;
    esac
    shift
done

# Names every file of the pack on one line, as a run that complains of all of them would.
name_every_file() {
    [ -z "$assets" ] ||
        echo "tarnwick: $(cd "$assets" && find . -type f -printf '%P ' | LC_ALL=C tr -c '[:print:]' '?')" >&2
}

# Writes a report of the OUTCOME after FRAMES frames, with the memory held up to PEAK of its bound
# (half of it unless given).
#   write_report OUTCOME FRAMES [PEAK]
write_report() {
    [ -z "$report" ] || printf '{"outcome": "%s", "frames": %d, "errors": 0, "bounds": {"memory":
        {"figure": 536870912, "unit": "bytes", "peak": %d}}}\n' "$1" "$2" "${3:-268435456}" >"$report"
}

# Writes a report of a battle won, or of one played for every frame that was asked for.
#   write_played_report [PEAK]
write_played_report() {
    if [ "$frames" -gt 0 ]; then
        write_report unfinished "$frames" "$@"
    else
        write_report victory 0 "$@"
    fi
}
