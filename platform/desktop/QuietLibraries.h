#pragma once

namespace desktop {

// Keeps the libraries' own error printing off the terminal, so that each problem is said once, in
// the game's words: the ALSA library prints every step of a failed device search (nine lines when
// there is no sound card) before SDL reports the one failure, which the game already logs.
// Safe to call more than once and where ALSA is not installed.
void quietAudioLibrary();

} // namespace desktop
