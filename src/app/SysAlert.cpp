/*
 * Turns a message and some button titles into a modal alert and returns the button taken.
 * Alert_Ask has Alert_Layout break the text and place the buttons, then runs the modal loop, whose
 * events reach Alert_Event with the layout and the choice together in one a_alert_run. Drawing
 * uses the same font, margin and line height as measuring, so the two must change together.
 * Message texts come from Alert_Text, which fills in what the last ParamText call left.
 */
#include "app/SysAlert.h"

#include "app/SysLoop.h"
#include "app/SysModal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysWin.h"
#include "host/HostDisplay.h"
#include "paint/KivoDef.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <algorithm>

namespace morvel {

namespace {

constexpr int16_t ALERT_LIST = 400;
constexpr int16_t ALERT_WIDTH = 480;
constexpr int16_t MARGIN = 24;
constexpr int16_t TEXT_SIZE = 18;
constexpr int16_t LINE_GAP = 4;
constexpr int16_t BUTTON_HEIGHT = 40;
constexpr int16_t BUTTON_MIN_WIDTH = 110;
constexpr int16_t BUTTON_GAP = 16;
constexpr int16_t BUTTON_ROUNDING = 16;

std::string g_params[2];

void Use_Alert_Font() {
    Select_Host_Font("", TEXT_SIZE, 0);
}

int16_t Line_Height() {
    FontInfo info;
    GetFontInfo(info);
    return int16_t(info.ascent + info.descent + LINE_GAP);
}

// Breaks one paragraph into lines no wider than width; a word wider than that stands alone.
void Wrap(const std::string &paragraph, int16_t width, std::vector<std::string> &lines) {
    std::string line;
    size_t at = 0;
    // Runs at least once, so an empty paragraph still gives one empty line and a blank line in a
    // message keeps its height.
    do {
        size_t end = paragraph.find(' ', at);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(at, end - at);
        std::string longer = line.empty() ? word : line + " " + word;
        // The first word of a line is taken without measuring, so a word that is too wide never
        // leaves an empty line before it.
        if (!line.empty() && StringWidth(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    } while (at <= paragraph.size());
    lines.push_back(line);
}

std::vector<std::string> Paragraphs(const std::string &text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // The pair "\r\n" is one break; counted as two it would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

void Layout_Measured(const std::string &text, const std::vector<std::string> &buttons,
                     a_alert_rec &alert) {
    Use_Alert_Font();
    alert.lines = Wrap_Lines(text, ALERT_WIDTH - 2 * MARGIN);
    // With two lines of height 22 the text ends at 24 + 44 = 68, the buttons start at 92 and the
    // window is 92 + 40 + 24 = 156 high.
    int16_t text_bottom = int16_t(MARGIN + Line_Height() * int16_t(alert.lines.size()));
    int16_t top = int16_t(text_bottom + MARGIN);
    alert.size = Point{ALERT_WIDTH, int16_t(top + BUTTON_HEIGHT + MARGIN)};
    alert.buttons = buttons;
    alert.button_rects.assign(buttons.size(), Rect{});
    int16_t right = ALERT_WIDTH - MARGIN;
    // Placed from the right edge backwards, so the last button, the default, is always rightmost.
    // Two buttons of the least width take 346 to 456 and 220 to 330.
    for (size_t i = buttons.size(); i-- > 0;) {
        int16_t w = std::max<int16_t>(BUTTON_MIN_WIDTH, int16_t(StringWidth(buttons[i]) + 32));
        alert.button_rects[i] = Rect{int16_t(right - w), top, right, int16_t(top + BUTTON_HEIGHT)};
        right = int16_t(right - w - BUTTON_GAP);
    }
}

struct a_alert_run {
    a_alert_rec alert;
    int16_t chosen = 0;
};

// Buttons count from 1 here and in Button_For_Key, which leaves 0 to mean that none was hit.
int16_t Button_At(const a_alert_rec &alert, Point local) {
    for (size_t i = 0; i < alert.button_rects.size(); ++i)
        if (PtInRect(local, alert.button_rects[i])) return int16_t(i + 1);
    return 0;
}

// Return gives the last button. A lone button also answers to Escape and Space; with more than
// one, Escape gives the first and Space does nothing.
int16_t Button_For_Key(const a_alert_rec &alert, uint8_t virtcode) {
    auto n = int16_t(alert.buttons.size());
    if (virtcode == VK_RETURN || (n == 1 && (virtcode == VK_ESCAPE || virtcode == VK_SPACE)))
        return n;
    if (virtcode == VK_ESCAPE) return 1;
    return 0;
}

bool Alert_Event(a_window *, const a_modal_event &event, void *refcon) {
    auto &run = *static_cast<a_alert_run *>(refcon);
    switch (event.kind) {
    case MODAL_UPDATE:
        Alert_Draw(run.alert);
        return false;
    case MODAL_MOUSE_DOWN:
        if (!event.mouse.button1) return false;
        // A press outside the buttons leaves chosen at 0: it gets the other sound and the alert
        // stays up.
        run.chosen = Button_At(run.alert, event.local);
        Sound_Effect(run.chosen ? 130 : 128);
        return run.chosen != 0;
    case MODAL_KEY_DOWN:
        run.chosen = Button_For_Key(run.alert, event.key.virtcode);
        return run.chosen != 0;
    default:
        return false;
    }
}

} // namespace

std::vector<std::string> Wrap_Lines(const std::string &text, int16_t width) {
    std::vector<std::string> lines;
    for (const std::string &p : Paragraphs(text)) Wrap(p, width, lines);
    return lines;
}

void Alert_Layout(const std::string &text, const std::vector<std::string> &buttons,
                  a_alert_rec &alert) {
    // Measured in a scratch world: the alert's window does not exist before its size is known.
    a_gworld_rec *scratch = nullptr;
    // One pixel is enough, as the world only lends a port for measuring text. On failure alert is
    // left untouched, and its empty button list is what Alert_Ask tests for.
    if (New_GWorld(Rect{0, 0, 1, 1}, 8, nullptr, scratch) != 0) return;
    Push_GWorld(scratch);
    Layout_Measured(text, buttons, alert);
    Pop_GWorld();
    Dispose_GWorld(scratch);
}

void Alert_Draw(const a_alert_rec &alert) {
    Rect area{0, 0, alert.size.h, alert.size.v};
    PenNormal();
    ForeColor(1);
    BackColor(0);
    EraseRect(area);
    PenSize(3, 3);
    FrameRect(area);
    // The font was chosen in the scratch world for measuring and has to be chosen again for the
    // port drawn into now.
    Use_Alert_Font();
    int16_t lh = Line_Height();
    FontInfo info;
    GetFontInfo(info);
    for (size_t i = 0; i < alert.lines.size(); ++i) {
        MoveTo(MARGIN, int16_t(MARGIN + info.ascent + lh * int16_t(i)));
        DrawString(alert.lines[i]);
    }
    for (size_t i = 0; i < alert.buttons.size(); ++i) {
        const Rect &r = alert.button_rects[i];
        // The default button, taken by Return, has the heavier frame.
        PenSize(i + 1 == alert.buttons.size() ? 4 : 2, 0);
        FrameRoundRect(r, BUTTON_ROUNDING, BUTTON_ROUNDING);
        Modal_Draw_Centred(alert.buttons[i], r);
    }
    PenNormal();
}

int16_t Alert_Ask(const std::string &text, const std::vector<std::string> &buttons,
                  bool last_word) {
    a_alert_run run;
    Alert_Layout(text, buttons, run.alert);
    if (run.alert.buttons.empty()) return 0; // no memory even to measure the text
    Modal_Run(run.alert.size, Alert_Event, &run, last_word);
    return run.chosen;
}

// Both parameters are replaced at each call and stay until the next, so it must be called before
// the alert whose text uses them.
void ParamText(const std::string &p0, const std::string &p1) {
    g_params[0] = p0;
    g_params[1] = p1;
}

std::string Alert_Text(int16_t stringx) {
    char text[256];
    GetIndString(text, sizeof text, int16_t(ALERT_LIST + gs.pref.language_offset), stringx);
    std::string s = text;
    for (int k = 0; k < 2; ++k) {
        std::string key = "^" + std::to_string(k);
        // The search goes on after the inserted text; otherwise a parameter that contains its own
        // key would be replaced without end. "^0 ^1" with "pltt" and "128" becomes "pltt 128".
        for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at))
            s.replace(at, key.size(), g_params[k]), at += g_params[k].size();
    }
    return s;
}

} // namespace morvel
