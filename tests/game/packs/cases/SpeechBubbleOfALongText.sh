# Speech bubbles of 200,000 characters, shown again and again by each of the three calls: the text is
# cut, and laid out once for each change rather than every frame.
ARGUMENTS+=" --dev"
EXPECT_LINE='ShowSpeechBubble.*cut'
# Each of the three calls in turn, with `big`.
SPEECH_BUBBLES='local hero = Game.Hero
    if n % 3 == 0 then
        QELM.ShowSpeechBubble(hero, 300, big, "Hero")
    elseif n % 3 == 1 then
        QELM.ShowSpeechBubbleWithTitle(hero, big, big)
    else
        QELM.HideSpeechBubble(hero)
        Game.Say(hero, big)
    end'
prepare() {
    every_hundredth_of_a_second 'string.rep("word ", 40000)' "$SPEECH_BUBBLES"
}
EXPECT_OUTCOME=played
