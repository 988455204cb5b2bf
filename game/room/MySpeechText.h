#pragma once

#include <initializer_list>

class MySpeakLayer;

// One page of a tutorial room's speech in the two languages the game speaks.
struct MySpeechText {
    const char* english;
    const char* japanese;
};

// Hands the pages to the speech box in order: the Japanese text of each when the device language is
// Japanese, the English text otherwise. A null speech box takes nothing.
void addSpeechTexts(MySpeakLayer* speakLayer, std::initializer_list<MySpeechText> texts);
