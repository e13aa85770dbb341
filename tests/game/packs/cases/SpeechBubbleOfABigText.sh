# The same with texts of 16 MB, in the title as well.
source "$(dirname "${BASH_SOURCE[0]}")/SpeechBubbleOfALongText.sh"
prepare() {
    every_hundredth_of_a_second 'string.rep("x", 16 * 1024 * 1024)' "$SPEECH_BUBBLES"
}
