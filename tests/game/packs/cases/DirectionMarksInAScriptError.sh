# A script's error holds the three single direction marks (left-to-right, right-to-left, Arabic
# letter) beside an isolate, which would make the line read in another order: each shows as its
# code.
prepare() {
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    error("gold \u{200E}100\u{200F} \u{061C}lost\u{2067}won")
end, 1)
LUA
}
EXPECT_LINE='^  error: .*gold \\u200e100\\u200f \\u061clost\\u2067won'
REFUSE_LINE=$'\xe2\x80\x8e|\xe2\x80\x8f|\xd8\x9c'
