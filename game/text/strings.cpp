// The English versions. The game's font is monospaced, a Japanese character as wide as
// two Latin ones, so each English text is at most as many half-width columns as its
// Japanese one and fits where that is drawn; the points of the bonus lines keep their
// column. Format texts keep their conversions in the same order.
#include "text/strings.h"

#include <cstring>
#include <iterator>

namespace {

constexpr TextPair kTexts[] = {
    // The start-up question.
    {"フルスクリーン起動確認", "Full screen"},
    {"フルスクリーンでプレイしますか？", "Play in full screen?"},
    {"はい", "Yes"},
    {"いいえ", "No"},
    {"次回から確認しない", "Don't ask again"},
    {"Vellantor は既に起動しています", "Vellantor is already running"},
    // Pause and continue.
    {"ポーズ中", "PAUSED"},
    {"コンティニュー", "CONTINUE"},
    {"あきらめる", "GIVE UP"},
    // Stage intros and targets.
    {"敵機接近中", "INCOMING"},
    {"攻 撃 目 標 ", "T A R G E T "},
    {"双胴戦闘機", "FIGHTER"},
    {"地上戦艦", "LANDSHIP"},
    {"戦略爆撃機", "BOMBER"},
    {"超弩級戦艦", "BATTLESHIP"},
    // Result screens.
    {"撃墜", "DOWN"},
    {"撃破", "DOWN"},
    {"撃沈", "SUNK"},
    {"敵撃破数　%d　／　29", "KILLS     %d  /  29"},
    {"敵撃破数　%d　／　34", "KILLS     %d  /  34"},
    {"敵撃破数　%d　／　40", "KILLS     %d  /  40"},
    {"敵撃破数　%d　／　8　", "KILLS     %d  /  8"},
    {"敵撃破数　%d　／　1　", "KILLS     %d  /  1"},
    {"ここまで被撃墜なし　+1000点", "NO LOSS SO FAR      +1000"},
    {"ここまで被撃墜なし　+1500点", "NO LOSS SO FAR      +1500"},
    {"ここまで被撃墜なし　+2000点", "NO LOSS SO FAR      +2000"},
    {"ここまで被撃墜なし　+2500点", "NO LOSS SO FAR      +2500"},
    {"ここまで被撃墜なし　+3000点", "NO LOSS SO FAR      +3000"},
    {"被撃墜なし　　　　　+ 800点", "NO LOSS THIS STAGE  + 800"},
    {"敵部隊全滅　　　　　+1000点", "FORCE WIPED OUT     +1000"},
    {"平和主義者　　　　　+3000点", "PACIFIST            +3000"},
    {"全砲塔破壊　　　　　+1000点", "ALL GUNS DOWN       +1000"},
    // The ending and the credits.
    {"残機清算　　%d　×　500　＝　%d点", "SPARE LIVES %d  x  500  =  %d"},
    {"ノーコンティニュー　+2000点", "NO CONTINUES        +2000"},
    {"グラフィック", "GRAPHICS"},
    {"音　楽", "MUSIC"},
    {"効果音", "SOUNDS"},
    {"制作", "CREW"},
    {"＊おまけ", "* EXTRA"},
    {"タイトル画面で、「Vキー」を押しながら", "Hold V on the title screen as you"},
    {"ゲームを始めてみよう！何かが起こるぞ！", "start a game: something will happen!"},
    // The replays.
    {"Ｆ２：リプレイ", "F2: REPLAYS"},
    {"リプレイ", "REPLAYS"},
    {"%s　　得点%8d　　ステージ%d", "%s  SCORE %8d  STAGE %d"},
    {"%s　　得点%8d　　エンディング", "%s  SCORE %8d  ENDING"},
    {"ベスト", "BEST"},
    {"リプレイはまだありません", "NO REPLAYS YET"},
    {"↑↓：選択　Ｚ：再生　Ｅｓｃ：戻る", "UP/DOWN CHOOSE  Z PLAY  ESC BACK"},
    {"リプレイ再生中　キーを押すとタイトルへ", "REPLAY - ANY KEY FOR THE TITLE"},
};

// By UiText, in its order. A control's keys and what they do are parted by a tab.
constexpr TextPair kUiTexts[] = {
    {"オプション", "OPTIONS"},
    {"言語", "Language"},
    {"フルスクリーン", "Full screen"},
    {"拡大表示", "Scaling"},
    {"音楽の音量", "Music volume"},
    {"効果音の音量", "Effects volume"},
    {"消音", "Mute"},
    {"操作方法", "Controls"},
    {"リプレイ", "Replays"},
    {"操作方法", "CONTROLS"},
    {"起動時に確認", "Ask at start"},
    {"常にフルスクリーン", "Always"},
    {"常にウィンドウ", "Never"},
    {"なめらか", "Smooth"},
    {"くっきり", "Sharp"},
    {"整数倍", "Whole multiples"},
    {"オン", "On"},
    {"オフ", "Off"},
    {"↑↓：選択　←→：変更　Z・Enter：決定　Esc・Tab・X：戻る", "Up/Down: choose  Left/Right: change  Z/Enter: select  Esc/Tab/X: back"},
    {"TAB:オプション", "TAB: OPTIONS"},
    {"Esc・Tab・X・Z：戻る", "Esc/Tab/X/Z: back"},
    {"矢印キー・パッド\t移動", "Arrows, pad stick\tfly"},
    {"Z・ボタン1・2\tショット（押し続けで連射）", "Z, pad button 1 or 2\tfire (hold for more)"},
    {"Z・スペース・スタート\tタイトルでゲーム開始", "Z, Space, pad Start\tstart a game on the title"},
    {"スペース・スタート\tポーズ・再開", "Space, pad Start\tpause and resume"},
    {"R\tタイトルに戻る", "R\tgive up, back to the title"},
    {"Esc（長押し）\t終了", "Escape (held)\tquit"},
    {"Tab・パッドBack\tオプション（タイトル・ポーズ中）", "Tab, pad Back\toptions (title or paused)"},
    {"F11・Alt+Enter\tフルスクリーン切り替え", "F11, Alt+Enter\tfull screen or window"},
    {"-  =\t効果音の音量", "-  =\teffects volume"},
    {"[  ]\t音楽の音量", "[  ]\tmusic volume"},
    {"M\t消音・解除", "M\tmute or unmute"},
    {"F12\tスクリーンショット", "F12\tsave a screenshot"},
    {"音楽の音量 %s", "Music volume %s"},
    {"効果音の音量 %s", "Effects volume %s"},
    {"消音", "Muted"},
    {"消音解除", "Sound on"},
    {"拡大表示：%s", "Scaling: %s"},
    {"フルスクリーン", "Full screen"},
    {"ウィンドウ", "Window"},
    {"スコアを保存できません", "Best score not saved"},
    {"スクリーンショットを保存できません", "Screenshot not saved"},
    {"No Japanese font", "No Japanese font"}, // shown where Japanese cannot be drawn
    {"音楽が鳴りません", "Music is silent"},
    {"オーディオ機器がありません", "No audio device"},
    {"すでに起動しています", "Already running"},
};
static_assert(std::size(kUiTexts) == size_t(UiText::Count), "one text pair per UiText");

Language current_language = Language::Japanese;

} // namespace

void SetLanguage(Language language) { current_language = language; }

Language CurrentLanguage() { return current_language; }

const char* LanguageName(Language language) { return language == Language::Japanese ? "日本語" : "English"; }

const char* Localized(const char* japanese)
{
    if (current_language == Language::Japanese) return japanese;
    for (const TextPair& pair : kTexts)
        if (std::strcmp(pair.japanese, japanese) == 0) return pair.english;
    return japanese;
}

std::span<const TextPair> TextPairs() { return kTexts; }

const char* UiString(UiText text)
{
    const TextPair& pair = UiTextPair(text);
    return current_language == Language::Japanese ? pair.japanese : pair.english;
}

TextPair UiTextPair(UiText text)
{
    const size_t index = size_t(text);
    return index < std::size(kUiTexts) ? kUiTexts[index] : TextPair{"", ""};
}
