// Alerts drawn by the program: a message and one or two buttons in a modal window.
#pragma once

#include "graphics/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

struct a_window;

// An alert as it is laid out: the message broken into lines that fit, and its buttons.
struct a_alert_rec {
    std::vector<std::string> lines;
    std::vector<std::string> buttons; // the last is the default, taken by Return
    std::vector<Rect> button_rects;   // in the window
    Point size{0, 0};                 // of the window's interior
};

// Lays out text (line breaks as "\r\n", "\r" or "\n") with the buttons, in the alert's font.
void Alert_Layout(const std::string &text, const std::vector<std::string> &buttons,
                  a_alert_rec &alert);
// Paints the alert into the current port (its window).
void Alert_Draw(const a_alert_rec &alert);
// Shows the alert until a button is chosen: by a press on it, Return for the last button,
// Escape for the first. The button chosen, from 1. last_word: the fatal alerts, shown whatever
// else is open.
int16_t Alert_Ask(const std::string &text, const std::vector<std::string> &buttons,
                  bool last_word = false);

// Breaks text (line breaks as "\r\n", "\r" or "\n") into lines no wider than width in the current
// font; a word wider than that stands alone on its line.
std::vector<std::string> Wrap_Lines(const std::string &text, int16_t width);

// Fills "^0" and "^1" of the alert texts that follow.
void ParamText(const std::string &p0, const std::string &p1);
// Item stringx of string list 400 with the parameters filled in.
std::string Alert_Text(int16_t stringx);

} // namespace morvel
