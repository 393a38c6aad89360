// The notices are a short list of what to show and for how many more frames; each
// frame draws them from the bottom-right corner upwards, the newest lowest.
#include "screens/notice_overlay.h"

#include "assets.h"
#include "screens/ui_drawing.h"
#include "text/strings.h"

#include <korvex/graphics.h>
#include <korvex/text.h>

#include <algorithm>
#include <deque>

namespace {

constexpr int kChangeFrames = 60; // about a second at 60 frames a second
constexpr int kLossFrames = 300;
constexpr size_t kMostNotices = 6;
constexpr int kScreenWidth = 640;
constexpr int kRight = 604; // the mute sign keeps the corner's last 36 pixels
constexpr int kBottom = 476;
constexpr int kMargin = 8;

struct Notice {
    NoticeKind kind;
    std::string detail;
    int framesLeft;
};

std::deque<Notice> notices;

bool IsChange(NoticeKind kind) { return kind < NoticeKind::ScoreNotSaved; }

UiText TextOf(NoticeKind kind)
{
    constexpr UiText kTexts[] = {
        UiText::NoticeMusicVolume,   UiText::NoticeEffectsVolume,      UiText::NoticeMuted,
        UiText::NoticeUnmuted,       UiText::NoticeScaling,            UiText::NoticeFullScreen,
        UiText::NoticeWindow,        UiText::NoticeScoreNotSaved,      UiText::NoticeScreenshotNotSaved,
        UiText::NoticeFontMissing,   UiText::NoticeSoundFontMissing,   UiText::NoticeNoAudioDevice,
        UiText::NoticeAlreadyRunning,
    };
    return kTexts[int(kind)];
}

// A change's one line: its text with the detail in place of "%s".
std::string ChangeLine(const Notice& notice)
{
    std::string line = UiString(TextOf(notice.kind));
    const size_t at = line.find("%s");
    if (at != std::string::npos) line.replace(at, 2, notice.detail);
    return line;
}

// One line ending at the notices' right edge, its panel's bottom at `bottom`; the top.
int DrawNoticeLine(const std::string& text, int bottom, uint32_t colour)
{
    const std::string line = FitText(text, small_font, kRight - 2 * kMargin);
    const int height = GetFontLineHeight(small_font) + 8;
    return bottom - DrawTextOnPanel(kRight - PanelWidth(line, small_font), bottom - height, line, small_font, colour);
}

// Draws a notice's lines upwards from `bottom`; returns the top of the first.
int DrawNotice(const Notice& notice, int bottom)
{
    const uint32_t white = GetColorCode(255, 255, 255);
    if (IsChange(notice.kind)) return DrawNoticeLine(ChangeLine(notice), bottom, white);
    if (!notice.detail.empty()) bottom = DrawNoticeLine(notice.detail, bottom, white);
    return DrawNoticeLine(UiString(TextOf(notice.kind)), bottom, GetColorCode(255, 224, 96));
}

// A loudspeaker struck through in red, in the bottom-right corner.
void DrawMuteSign()
{
    const uint32_t white = GetColorCode(255, 255, 255);
    const uint32_t red = GetColorCode(240, 48, 48);
    DrawPanel(kRight + 4, kBottom - 28, kScreenWidth - 4, kBottom, 176);
    DrawBox(612, 456, 617, 466, white, kFilled);
    DrawTriangle(617, 456, 623, 450, 623, 472, white, kFilled);
    DrawTriangle(617, 456, 623, 472, 617, 466, white, kFilled);
    DrawLine(625, 455, 634, 467, red, 2);
    DrawLine(634, 455, 625, 467, red, 2);
}

} // namespace

void ShowNotice(NoticeKind kind, const std::string& detail)
{
    if (IsChange(kind))
        std::erase_if(notices, [](const Notice& notice) { return IsChange(notice.kind); });
    notices.push_back({kind, detail, IsChange(kind) ? kChangeFrames : kLossFrames});
    if (notices.size() > kMostNotices) notices.pop_front();
}

void DrawNotices(bool muted)
{
    if (muted) DrawMuteSign();
    if (small_font == -1) return;
    int bottom = kBottom;
    for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice) bottom = DrawNotice(*notice, bottom) - 2;
    for (Notice& notice : notices) --notice.framesLeft;
    std::erase_if(notices, [](const Notice& notice) { return notice.framesLeft <= 0; });
}

std::string DescribeNotices()
{
    std::string text;
    for (const Notice& notice : notices) {
        text += IsChange(notice.kind) ? ChangeLine(notice) : UiString(TextOf(notice.kind));
        if (!IsChange(notice.kind) && !notice.detail.empty()) text += " / " + notice.detail;
        text += "\n";
    }
    return text;
}

void ClearNotices() { notices.clear(); }
