// The language the game's texts are shown in. The texts stay in Japanese where they
// are drawn; each is passed through Localized, which gives its English version when
// English is chosen. Nothing the game does depends on the language.
#pragma once

#include <span>

enum class Language { Japanese, English };

void SetLanguage(Language language);
Language CurrentLanguage();
// The language's own name for itself ("English"), whatever the language shown.
const char* LanguageName(Language language);

// `japanese` itself in Japanese; in English its English version, or `japanese` when
// it has none (a text without Japanese in it).
const char* Localized(const char* japanese);

struct TextPair {
    const char* japanese;
    const char* english;
};
// Every text with an English version.
std::span<const TextPair> TextPairs();

// The texts of the screens that lay each language out on its own (the options, the
// controls, the notices): an English text may be longer than its Japanese one.
enum class UiText {
    OptionsTitle,
    Language,
    FullScreen,
    Scaling,
    MusicVolume,
    EffectsVolume,
    Mute,
    Controls,
    Replays,
    ControlsTitle,
    FullScreenAsk,
    FullScreenAlways,
    FullScreenNever,
    ScalingSmooth,
    ScalingSharp,
    ScalingWhole,
    On,
    Off,
    OptionsHint,
    OptionsCaption,
    ControlsHint,
    ControlFly,
    ControlFire,
    ControlStart,
    ControlPause,
    ControlGiveUp,
    ControlQuit,
    ControlOptions,
    ControlFullScreen,
    ControlEffectsVolume,
    ControlMusicVolume,
    ControlMute,
    ControlScreenshot,
    NoticeMusicVolume,
    NoticeEffectsVolume,
    NoticeMuted,
    NoticeUnmuted,
    NoticeScaling,
    NoticeFullScreen,
    NoticeWindow,
    NoticeScoreNotSaved,
    NoticeScreenshotNotSaved,
    NoticeFontMissing,
    NoticeSoundFontMissing,
    NoticeNoAudioDevice,
    NoticeAlreadyRunning,
    Count
};

// `text` in the current language.
const char* UiString(UiText text);
// `text` in each language, for the tests: every UiText has both.
TextPair UiTextPair(UiText text);
