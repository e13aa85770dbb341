# A unit's actor that creates an actor that is not there: the closing account names the file and
# line of the record that asks for it.
prepare() {
    cat >"$LEVEL/Actor.json" <<'JSON'
{"actors": {
  "Grunt": {"parent": "Creep", "unitActor": {"resource": {"type": "GpuAnimation", "name": "Grunt"},
    "events": [{"actorTerm": {"unitSpawn": {}},
      "actions": [{"create": {"actor": "No Such Actor"}}]}]}}}}
JSON
}
EXPECT_LINE='<No Such Actor>.*\["No Such Actor" is at Campaign/World02/Pack/Actor\.json:4\]'
EXPECT_OUTCOME=played
