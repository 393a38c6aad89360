// The start-up question asked in a window of its own, for desktops where no message
// box can be shown: the text and two choices drawn with the glyph rasteriser into a
// software surface, answered by Y/N, Enter, Escape, the arrows or a click; the close
// box answers No.
#include "platform/platform_glyphs.h"
#include "platform/platform_window.h"

#include <SDL.h>

#include <string_view>

namespace {

constexpr int kWidth = 480, kHeight = 160;
constexpr int kTextHeight = 20;
constexpr SDL_Rect kYesButton{100, 96, 120, 36};
constexpr SDL_Rect kNoButton{260, 96, 120, 36};
constexpr Uint32 kBackground = 0xFFF0F0F0u, kInk = 0xFF000000u, kButton = 0xFFD8D8D8u;
constexpr Uint32 kSelected = 0xFF3060C0u, kSelectedInk = 0xFFFFFFFFu;

QuestionFrameObserver frameObserver = nullptr;

// Code points of UTF-8 text; a malformed byte stands for itself.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        int taken = 1;
        for (; taken < length && i + size_t(taken) < text.size(); ++taken) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(taken)]);
            if ((next & 0xC0) != 0x80) break;
            code = code << 6 | (next & 0x3F);
        }
        out.push_back(taken == length ? code : lead);
        i += size_t(taken);
    }
    return out;
}

struct Question {
    SDL_Window* window = nullptr;
    SDL_Surface* frame = nullptr; // ARGB8888
    PlatformFont* font = nullptr;
    std::u32string text, yes, no;
    bool yesSelected = false; // No is the default
};

int TextWidth(const Question& q, const std::u32string& text)
{
    int width = 0;
    PlatformGlyph glyph;
    for (char32_t c : text)
        if (PlatformGetGlyph(q.font, uint32_t(c), true, &glyph)) width += glyph.advance;
    return width;
}

// Draws `text` centred on `centreX` with its baseline at `baseline`, blending the
// glyphs' 17-level coverage over what is there.
void DrawText(Question& q, const std::u32string& text, int centreX, int baseline, Uint32 ink)
{
    int pen = centreX - TextWidth(q, text) / 2;
    PlatformGlyph glyph;
    Uint32* pixels = static_cast<Uint32*>(q.frame->pixels);
    const int stride = q.frame->pitch / 4;
    for (char32_t c : text) {
        if (!PlatformGetGlyph(q.font, uint32_t(c), true, &glyph)) continue;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const int px = pen + glyph.originX + x, py = baseline - glyph.originY + y;
                const int cover = glyph.coverage[size_t(y * glyph.width + x)];
                if (cover == 0 || px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
                Uint32& p = pixels[py * stride + px];
                Uint32 mixed = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    const Uint32 a = (p >> shift) & 0xFF, b = (ink >> shift) & 0xFF;
                    mixed |= ((a * Uint32(16 - cover) + b * Uint32(cover)) / 16) << shift;
                }
                p = mixed;
            }
        pen += glyph.advance;
    }
}

void DrawButton(Question& q, const SDL_Rect& box, const std::u32string& label, bool selected)
{
    SDL_FillRect(q.frame, &box, selected ? kSelected : kButton);
    DrawText(q, label, box.x + box.w / 2, box.y + box.h / 2 + kTextHeight / 3, selected ? kSelectedInk : kInk);
}

void Draw(Question& q)
{
    SDL_FillRect(q.frame, nullptr, kBackground);
    DrawText(q, q.text, kWidth / 2, 56, kInk);
    DrawButton(q, kYesButton, q.yes, q.yesSelected);
    DrawButton(q, kNoButton, q.no, !q.yesSelected);
    if (frameObserver != nullptr) frameObserver(static_cast<const uint32_t*>(q.frame->pixels), kWidth, kHeight);
    SDL_Surface* window = SDL_GetWindowSurface(q.window);
    if (window != nullptr && SDL_BlitSurface(q.frame, nullptr, window, nullptr) == 0) SDL_UpdateWindowSurface(q.window);
}

bool Inside(const SDL_Rect& box, int x, int y) { return x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h; }

// 1 Yes, 0 No, -1 while the question stays open.
int Answer(Question& q, const SDL_Event& event)
{
    if (event.type == SDL_QUIT) return 0;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return 0;
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        if (Inside(kYesButton, event.button.x, event.button.y)) return 1;
        if (Inside(kNoButton, event.button.x, event.button.y)) return 0;
        return -1;
    }
    if (event.type != SDL_KEYDOWN) return -1;
    switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_Y: return 1;
    case SDL_SCANCODE_N:
    case SDL_SCANCODE_ESCAPE: return 0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return q.yesSelected ? 1 : 0;
    case SDL_SCANCODE_LEFT: q.yesSelected = true; break;
    case SDL_SCANCODE_RIGHT: q.yesSelected = false; break;
    case SDL_SCANCODE_TAB: q.yesSelected = !q.yesSelected; break;
    default: return -1;
    }
    Draw(q);
    return -1;
}

int RunQuestion(Question& q)
{
    Draw(q);
    SDL_RaiseWindow(q.window);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) Draw(q);
        const int answer = Answer(q, event);
        if (answer >= 0) return answer;
    }
    return -1;
}

} // namespace

void PlatformObserveQuestionFrames(QuestionFrameObserver observer) { frameObserver = observer; }

int PlatformAskYesNoInWindow(const std::string& caption, const std::string& text, const YesNoLabels& labels)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return -1;
    // A plain software surface: a few words need no rendering context behind the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Question q;
    q.text = DecodeUtf8(text);
    q.yes = DecodeUtf8(labels.yes + " (Y)");
    q.no = DecodeUtf8(labels.no + " (N)");
    PlatformFontRequest request;
    request.height = kTextHeight;
    request.charSetIndex = 1;
    q.font = PlatformCreateFont(request);
    q.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    q.frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    const int answer = q.font != nullptr && q.window != nullptr && q.frame != nullptr ? RunQuestion(q) : -1;
    if (q.frame != nullptr) SDL_FreeSurface(q.frame);
    if (q.window != nullptr) SDL_DestroyWindow(q.window);
    if (q.font != nullptr) PlatformDeleteFont(q.font);
    PlatformReleaseFontLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return answer;
}
