// Questions asked in a window of the engine's own: the text, a row of answers and an
// optional check box drawn with the glyph rasteriser into a software surface, and
// answered from the keyboard (the answers' letters, the arrows and Tab to move,
// Enter or Space for the highlighted one, Escape) or by a click; the close box gives
// the Escape answer. The Yes/No question tries the desktop's message box first.
#include "platform/platform_glyphs.h"
#include "platform/platform_window.h"

#include <SDL.h>

#include <string_view>

namespace {

constexpr int kWidth = 480, kHeight = 160, kHeightWithBox = 200;
constexpr int kTextHeight = 20;
constexpr int kButtonTop = 96, kButtonWidth = 120, kButtonHeight = 36, kButtonGap = 40;
constexpr SDL_Rect kCheckBoxRow{60, 148, 360, 32};
constexpr int kBoxSide = 18;
constexpr Uint32 kBackground = 0xFFF0F0F0u, kInk = 0xFF000000u, kButton = 0xFFD8D8D8u, kBoxFace = 0xFFFFFFFFu;
constexpr Uint32 kSelected = 0xFF3060C0u, kSelectedInk = 0xFFFFFFFFu;

QuestionFrameObserver frameObserver = nullptr;
bool messageBoxRefused = false;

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

// A label with its key after it: "Yes (Y)".
std::u32string LabelWithKey(const std::string& label, char key)
{
    return DecodeUtf8(key == 0 ? label : label + " (" + key + ")");
}

struct Question {
    const WindowQuestion* asked = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* frame = nullptr; // ARGB8888
    PlatformFont* font = nullptr;
    std::u32string text, boxLabel;
    std::vector<std::u32string> labels;
    std::vector<SDL_Rect> buttons;
    size_t highlighted = 0; // an answer, or labels.size() for the check box
    bool ticked = false;
    bool hasBox() const { return !asked->checkBoxLabel.empty(); }
    size_t items() const { return buttons.size() + (hasBox() ? 1 : 0); }
};

int TextWidth(const Question& q, const std::u32string& text)
{
    int width = 0;
    PlatformGlyph glyph;
    for (char32_t c : text)
        if (PlatformGetGlyph(q.font, uint32_t(c), true, &glyph)) width += glyph.advance;
    return width;
}

// Blends one glyph's 17-level coverage in `ink` over what is there.
void DrawGlyph(Question& q, const PlatformGlyph& glyph, int penX, int baseline, Uint32 ink)
{
    Uint32* pixels = static_cast<Uint32*>(q.frame->pixels);
    const int stride = q.frame->pitch / 4;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int px = penX + glyph.originX + x, py = baseline - glyph.originY + y;
            const int cover = glyph.coverage[size_t(y * glyph.width + x)];
            if (cover == 0 || px < 0 || py < 0 || px >= q.frame->w || py >= q.frame->h) continue;
            Uint32& p = pixels[py * stride + px];
            Uint32 mixed = 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                const Uint32 a = (p >> shift) & 0xFF, b = (ink >> shift) & 0xFF;
                mixed |= ((a * Uint32(16 - cover) + b * Uint32(cover)) / 16) << shift;
            }
            p = mixed;
        }
}

// Draws `text` from `left` with its baseline at `baseline`.
void DrawText(Question& q, const std::u32string& text, int left, int baseline, Uint32 ink)
{
    PlatformGlyph glyph;
    for (char32_t c : text) {
        if (!PlatformGetGlyph(q.font, uint32_t(c), true, &glyph)) continue;
        DrawGlyph(q, glyph, left, baseline, ink);
        left += glyph.advance;
    }
}

void DrawCentredText(Question& q, const std::u32string& text, int centreX, int baseline, Uint32 ink)
{
    DrawText(q, text, centreX - TextWidth(q, text) / 2, baseline, ink);
}

void DrawButton(Question& q, const SDL_Rect& box, const std::u32string& label, bool selected)
{
    SDL_FillRect(q.frame, &box, selected ? kSelected : kButton);
    DrawCentredText(q, label, box.x + box.w / 2, box.y + box.h / 2 + kTextHeight / 3, selected ? kSelectedInk : kInk);
}

// The tick: two strokes of small squares, down to the right and then up.
void DrawTick(Question& q, int left, int top)
{
    for (int i = 0; i < 12; ++i) {
        const int x = left + 3 + i, y = i < 4 ? top + 8 + i : top + 11 - (i - 4);
        const SDL_Rect dot{x, y, 2, 3};
        SDL_FillRect(q.frame, &dot, kInk);
    }
}

// The box and its label, centred in its row; the row is filled while highlighted.
void DrawCheckBox(Question& q)
{
    const bool selected = q.highlighted == q.buttons.size();
    if (selected) SDL_FillRect(q.frame, &kCheckBoxRow, kSelected);
    const int width = kBoxSide + 10 + TextWidth(q, q.boxLabel);
    const int left = kCheckBoxRow.x + (kCheckBoxRow.w - width) / 2, top = kCheckBoxRow.y + (kCheckBoxRow.h - kBoxSide) / 2;
    const SDL_Rect border{left, top, kBoxSide, kBoxSide}, face{left + 2, top + 2, kBoxSide - 4, kBoxSide - 4};
    SDL_FillRect(q.frame, &border, kInk);
    SDL_FillRect(q.frame, &face, kBoxFace);
    if (q.ticked) DrawTick(q, left, top);
    DrawText(q, q.boxLabel, left + kBoxSide + 10, kCheckBoxRow.y + kCheckBoxRow.h / 2 + kTextHeight / 3,
             selected ? kSelectedInk : kInk);
}

void Draw(Question& q)
{
    SDL_FillRect(q.frame, nullptr, kBackground);
    DrawCentredText(q, q.text, kWidth / 2, 56, kInk);
    for (size_t i = 0; i < q.buttons.size(); ++i) DrawButton(q, q.buttons[i], q.labels[i], q.highlighted == i);
    if (q.hasBox()) DrawCheckBox(q);
    if (frameObserver != nullptr) frameObserver(static_cast<const uint32_t*>(q.frame->pixels), q.frame->w, q.frame->h);
    SDL_Surface* window = SDL_GetWindowSurface(q.window);
    if (window != nullptr && SDL_BlitSurface(q.frame, nullptr, window, nullptr) == 0) SDL_UpdateWindowSurface(q.window);
}

bool Inside(const SDL_Rect& box, int x, int y) { return x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h; }

// Enter or Space on the highlighted item: its answer, or the box ticked or unticked.
int TakeHighlighted(Question& q)
{
    if (q.highlighted < q.buttons.size()) return q.asked->answers[q.highlighted].value;
    q.ticked = !q.ticked;
    return -1;
}

int Click(Question& q, int x, int y)
{
    for (size_t i = 0; i < q.buttons.size(); ++i)
        if (Inside(q.buttons[i], x, y)) return q.asked->answers[i].value;
    if (q.hasBox() && Inside(kCheckBoxRow, x, y)) q.ticked = !q.ticked;
    return -1;
}

// Escape or the close box: the Escape answer, the box left unticked.
int Dismiss(Question& q)
{
    q.ticked = false;
    return q.asked->escapeValue;
}

// A letter key: the answer it names, or the box ticked; -1 when it names neither.
int Letter(Question& q, SDL_Scancode key)
{
    if (key < SDL_SCANCODE_A || key > SDL_SCANCODE_Z) return -1;
    const char letter = char('A' + (key - SDL_SCANCODE_A));
    for (const QuestionAnswer& answer : q.asked->answers)
        if (answer.key == letter) return answer.value;
    if (q.hasBox() && q.asked->checkBoxKey == letter) q.ticked = !q.ticked;
    return -1;
}

int Key(Question& q, const SDL_Keysym& key)
{
    const size_t items = q.items();
    switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE: return Dismiss(q);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return TakeHighlighted(q);
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_UP: q.highlighted = q.highlighted == 0 ? 0 : q.highlighted - 1; return -1;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_DOWN: q.highlighted = q.highlighted + 1 == items ? q.highlighted : q.highlighted + 1; return -1;
    case SDL_SCANCODE_TAB:
        q.highlighted = (key.mod & KMOD_SHIFT) != 0 ? (q.highlighted + items - 1) % items : (q.highlighted + 1) % items;
        return -1;
    default: return Letter(q, key.scancode);
    }
}

// An answer's value, or -1 while the question stays open (redrawn after a key or click).
int Answer(Question& q, const SDL_Event& event)
{
    if (event.type == SDL_QUIT) return Dismiss(q);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return Dismiss(q);
    int answer = -1;
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
        answer = Click(q, event.button.x, event.button.y);
    else if (event.type == SDL_KEYDOWN) answer = Key(q, event.key.keysym);
    else return -1;
    if (answer < 0) Draw(q);
    return answer;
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

// The answers' buttons side by side, centred across the window.
void LayOutButtons(Question& q)
{
    const int count = int(q.asked->answers.size());
    const int left = (kWidth - count * kButtonWidth - (count - 1) * kButtonGap) / 2;
    for (int i = 0; i < count; ++i) {
        q.buttons.push_back({left + i * (kButtonWidth + kButtonGap), kButtonTop, kButtonWidth, kButtonHeight});
        q.labels.push_back(LabelWithKey(q.asked->answers[size_t(i)].label, q.asked->answers[size_t(i)].key));
    }
    q.highlighted = q.asked->highlighted < q.buttons.size() ? q.asked->highlighted : 0;
}

int ShowQuestion(Question& q)
{
    PlatformFontRequest request;
    request.height = kTextHeight;
    request.charSetIndex = 1;
    q.font = PlatformCreateFont(request);
    const int height = q.hasBox() ? kHeightWithBox : kHeight;
    q.window = SDL_CreateWindow(q.asked->caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, height, 0);
    q.frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const int answer = q.font != nullptr && q.window != nullptr && q.frame != nullptr ? RunQuestion(q) : -1;
    if (q.frame != nullptr) SDL_FreeSurface(q.frame);
    if (q.window != nullptr) SDL_DestroyWindow(q.window);
    if (q.font != nullptr) PlatformDeleteFont(q.font);
    PlatformReleaseFontLibrary();
    return answer;
}

// A window on a headless video driver is seen by no one, so nothing can be asked there,
// unless a test stands in for a desktop.
bool HeadlessDesktop()
{
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool headless = driver != nullptr && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
    return headless && !messageBoxRefused;
}

WindowQuestion YesNoQuestion(const std::string& caption, const std::string& text, const YesNoLabels& labels)
{
    WindowQuestion question;
    question.caption = caption;
    question.text = text;
    question.answers = {{labels.yes, 'Y', 1}, {labels.no, 'N', 0}};
    question.highlighted = 1; // No is the default
    question.escapeValue = 0;
    return question;
}

} // namespace

void PlatformObserveQuestionFrames(QuestionFrameObserver observer) { frameObserver = observer; }

void PlatformRefuseMessageBox(bool refused) { messageBoxRefused = refused; }

int PlatformAskInWindow(const WindowQuestion& question, bool* ticked)
{
    if (ticked != nullptr) *ticked = false;
    if (question.answers.empty() || question.answers.size() > kMaxQuestionAnswers) return -1;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return -1;
    // A plain software surface: a few words need no rendering context behind the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Question q;
    q.asked = &question;
    q.text = DecodeUtf8(question.text);
    q.boxLabel = LabelWithKey(question.checkBoxLabel, question.checkBoxKey);
    LayOutButtons(q);
    const int answer = HeadlessDesktop() ? -1 : ShowQuestion(q);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (ticked != nullptr) *ticked = answer >= 0 && q.ticked;
    return answer;
}

int PlatformAskYesNoInWindow(const std::string& caption, const std::string& text, const YesNoLabels& labels)
{
    return PlatformAskInWindow(YesNoQuestion(caption, text, labels), nullptr);
}

int PlatformAskYesNo(const std::string& caption, const std::string& text, const YesNoLabels& labels)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {0, 1, labels.yes.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, labels.no.c_str()},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, caption.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (!messageBoxRefused && SDL_ShowMessageBox(&box, &pressed) == 0) return pressed == 1 ? 1 : 0;
    return PlatformAskYesNoInWindow(caption, text, labels);
}
