// The language the game's texts are shown in. The texts stay in Japanese where they
// are drawn; each is passed through Localized, which gives its English version when
// English is chosen. Nothing the game does depends on the language.
#pragma once

#include <span>

enum class Language { Japanese, English };

void SetLanguage(Language language);
Language CurrentLanguage();

// `japanese` itself in Japanese; in English its English version, or `japanese` when
// it has none (a text without Japanese in it).
const char* Localized(const char* japanese);

struct TextPair {
    const char* japanese;
    const char* english;
};
// Every text with an English version.
std::span<const TextPair> TextPairs();
