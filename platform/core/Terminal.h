#pragma once

#include <string>
#include <string_view>

/// The one way text reaches the terminal. Much of what the game prints comes from a level pack (a
/// script's error, a lane's name, a folder's name), and a terminal takes some bytes as commands:
/// to set its title, clear the screen, move the cursor back over a line. Every line written here
/// is shown as it is, whoever wrote it.
namespace Platform::Terminal {

/// `text` as a terminal may show it: each control character other than a tab becomes a visible
/// escape (`\n`, `\r`, `\x1b`, `\u009b`), as do the characters that would break the line or turn
/// its direction, and each byte that is not part of well-formed UTF-8 (`\xff`). So a line stays one
/// line. A backslash stays as it is; what is shown is for reading, not for reading back.
std::string Printable(std::string_view text);

/// Writes `line`, shown as Printable shows it and with the user information of every address in it
/// hidden (Text::WithoutUserInfo), and a newline, in one write: to standard error for
/// what goes wrong, to standard output for what a run has to say. A line is never split, so a
/// text of several lines is written a line at a time by its author.
void Error(std::string_view line);
void Output(std::string_view line);

}  // namespace Platform::Terminal
