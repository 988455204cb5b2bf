/*
 * Picks the language of a room's speech and passes its pages on.
 */
#include "game/room/MySpeechText.h"

#include "engine/app/Application.h"
#include "game/stage/MySpeakLayer.h"

void addSpeechTexts(MySpeakLayer* speakLayer, std::initializer_list<MySpeechText> texts)
{
    if (!speakLayer)
        return;
    // Asked once, so all pages of one call share a language.
    const bool japanese = engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
    for (const MySpeechText& text : texts)
        speakLayer->addString(japanese ? text.japanese : text.english);
}
