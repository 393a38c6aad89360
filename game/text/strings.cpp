// The English versions. The game's font is monospaced, a Japanese character as wide as
// two Latin ones, so each English text is at most as many half-width columns as its
// Japanese one and fits where that is drawn; the points of the bonus lines keep their
// column. Format texts keep their conversions in the same order.
#include "text/strings.h"

#include <cstring>

namespace {

constexpr TextPair kTexts[] = {
    // The start-up question.
    {"フルスクリーン起動確認", "Full screen"},
    {"フルスクリーンでプレイしますか？", "Play in full screen?"},
    {"はい", "Yes"},
    {"いいえ", "No"},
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

Language current_language = Language::Japanese;

} // namespace

void SetLanguage(Language language) { current_language = language; }

Language CurrentLanguage() { return current_language; }

const char* Localized(const char* japanese)
{
    if (current_language == Language::Japanese) return japanese;
    for (const TextPair& pair : kTexts)
        if (std::strcmp(pair.japanese, japanese) == 0) return pair.english;
    return japanese;
}

std::span<const TextPair> TextPairs() { return kTexts; }
