// Printing the document: the print screen where the child picks a printer (or the PDF file) and
// the number of copies, and the job that follows.
#include "print/KivoPrin.h"

#include "app/M.h"
#include "app/SysAlert.h"
#include "app/SysModal.h"
#include "files/SysIOPaintings.h"
#include "files/SysVol.h"
#include "graphics/Quickdraw.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace morvel {

namespace {

// Base number of the prompt lists. Prompt adds the language offset to it, so a screen text is
// found by list (language) and item (the STR_ numbers below).
constexpr int16_t PROMPTS = 200;
constexpr int16_t STR_PRINT = 36, STR_CANCEL = 105, STR_TITLE = 163, STR_PDF_FILE = 201,
                  STR_COPIES = 202;
constexpr int16_t ALERT_NO_MEMORY = 12, ALERT_NO_SAVE = 15, ALERT_PDF_WRITTEN = 37;
constexpr int16_t SND_REFUSED = 128, SND_ACCEPTED = 130;
constexpr int16_t MAX_COPIES = 20;

constexpr Point SCREEN_SIZE{600, 500};
// Printers beyond these are not offered; the PDF file always is, last.
constexpr int16_t MAX_CHOICES = 5;
// Rows are 56 apart and 46 high. With the full five choices the last row starts at 70 + 4 * 56 =
// 294 and ends at 340, just above the copies row at 356, so raising MAX_CHOICES means moving
// everything below.
constexpr int16_t CHOICE_LEFT = 30, CHOICE_RIGHT = 570, CHOICE_TOP = 70, CHOICE_H = 46,
                  CHOICE_STEP = 56;
constexpr Rect COPIES_LABEL{30, 356, 250, 404}, COPIES_LESS{260, 356, 330, 404},
    COPIES_NUMBER{330, 356, 410, 404}, COPIES_MORE{410, 356, 480, 404};
constexpr Rect SCREEN_CANCEL{30, 424, 230, 476}, SCREEN_PRINT{370, 424, 570, 476};
constexpr int16_t LABEL_SIZE = 22;

std::string Prompt(int16_t item) {
    char text[256];
    GetIndString(text, sizeof text, int16_t(PROMPTS + gs.pref.language_offset), item);
    return text;
}

// The state that drawing, presses and keys all share while the screen runs. After Offer_Printers
// the list has at least the PDF entry, which keeps chosen a valid index and the modulo in
// Screen_Key away from zero.
struct a_print_choice {
    std::vector<HostPrinter> printers; // the last: the PDF file, named ""
    size_t chosen = 0;
    int16_t copies = 1;
    // Tells printing from cancelling once the screen has closed, since both ways out look the same
    // to Modal_Run's caller.
    bool confirmed = false;
};

// Used for drawing as well as for hit testing, so a row is pressed exactly where it is seen.
Rect Choice_Rect(size_t k) {
    int16_t top = int16_t(CHOICE_TOP + int16_t(k) * CHOICE_STEP);
    return Rect{CHOICE_LEFT, top, CHOICE_RIGHT, int16_t(top + CHOICE_H)};
}

void Screen_Draw(const a_print_choice &s) {
    Modal_Erase_Window(Rect{0, 0, SCREEN_SIZE.h, SCREEN_SIZE.v});
    Modal_Draw_Title(Prompt(STR_TITLE), SCREEN_SIZE.h);
    for (size_t k = 0; k < s.printers.size(); ++k)
        Modal_Draw_Button(Choice_Rect(k), s.printers[k].description, false, k == s.chosen);
    Modal_Use_Font(LABEL_SIZE);
    Modal_Draw_Centred(Prompt(STR_COPIES), COPIES_LABEL);
    Modal_Draw_Button(COPIES_LESS, "-", false, false);
    // The font is selected again because a button has been drawn since the last selection, and the
    // number must not depend on the font that left behind.
    Modal_Use_Font(LABEL_SIZE);
    Modal_Draw_Centred(std::to_string(s.copies), COPIES_NUMBER);
    Modal_Draw_Button(COPIES_MORE, "+", false, false);
    Modal_Draw_Button(SCREEN_CANCEL, Prompt(STR_CANCEL), false, false);
    Modal_Draw_Button(SCREEN_PRINT, Prompt(STR_PRINT), true, false);
}

// The whole window is redrawn because the highlight leaves one row and appears on another.
void Choose(a_print_choice &s, size_t k) {
    Sound_Effect(SND_ACCEPTED);
    s.chosen = k;
    Invalidate_Window(qd.thePort);
}

void Change_Copies(a_print_choice &s, int delta) {
    // Copies stay within 1 to 20, and the number is redrawn only when Modal_Step reports a change.
    if (Modal_Step(s.copies, delta, 1, MAX_COPIES)) InvalRect(COPIES_NUMBER);
}

// Returns true when the screen is finished. Cancel and Print both finish it, and only Print sets
// confirmed; a press outside every control gets the refusal sound and changes nothing.
bool Screen_Press(a_print_choice &s, Point local) {
    if (PtInRect(local, SCREEN_CANCEL)) return Sound_Effect(SND_ACCEPTED), true;
    if (PtInRect(local, SCREEN_PRINT)) return Sound_Effect(SND_ACCEPTED), s.confirmed = true;
    if (PtInRect(local, COPIES_LESS)) return Change_Copies(s, -1), false;
    if (PtInRect(local, COPIES_MORE)) return Change_Copies(s, 1), false;
    for (size_t k = 0; k < s.printers.size(); ++k)
        if (PtInRect(local, Choice_Rect(k))) return Choose(s, k), false;
    Sound_Effect(SND_REFUSED);
    return false;
}

bool Screen_Key(a_print_choice &s, const a_keystroke &key) {
    size_t n = s.printers.size();
    switch (key.virtcode) {
    case VK_ESCAPE:
        return true;
    case VK_RETURN:
        return s.confirmed = true;
    case VK_UP:
        // Adding n before subtracting keeps the unsigned index from wrapping: with three rows,
        // going up from row 0 gives (0 + 3 - 1) % 3 = 2, the PDF file.
        Choose(s, (s.chosen + n - 1) % n);
        return false;
    case VK_DOWN:
    case VK_TAB:
        Choose(s, (s.chosen + 1) % n);
        return false;
    default:
        // The equals sign counts as plus because the two share a key on many keyboards, which
        // saves holding Shift.
        if (key.charcode == '+' || key.charcode == '=') Change_Copies(s, 1);
        if (key.charcode == '-') Change_Copies(s, -1);
        return false;
    }
}

// The print screen has nothing to do while it waits.
void Screen_Idle(a_print_choice &) {}

// The printers offered, the PDF file last, with the document's printer (else the default one)
// chosen.
void Offer_Printers(a_print_choice &s) {
    std::vector<HostPrinter> host = g_host_print->Printers();
    // One place is held back for the PDF entry, so at most four host printers remain.
    if (host.size() > size_t(MAX_CHOICES - 1)) host.resize(size_t(MAX_CHOICES - 1));
    s.printers = host;
    s.printers.push_back(HostPrinter{"", Prompt(STR_PDF_FILE), false});
    std::string current;
    HostPaper paper;
    bool has = Print_Get_Printer(g_doc.doc_print, current, paper);
    // A document already set to the PDF file has the empty name and so matches the last row. If no
    // row matches, chosen keeps its initial 0, the first row.
    for (size_t k = 0; k < s.printers.size(); ++k)
        if (has ? s.printers[k].name == current : s.printers[k].is_default) s.chosen = k;
}

bool Exists(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A PDF file in the paintings folder named after the document that replaces nothing: "Name.pdf",
// else "Name 2.pdf", "Name 3.pdf" ...; empty when none can be had.
std::string Free_PDF_Path() {
    FSSpec folder = Make_FSSpec(boot_directory);
    if (!Make_Folder(folder)) return "";
    char name[256];
    Path_To_Name(g_doc.doc_path, name);
    // The document's own suffix goes first, so that the number lands before ".pdf" and not after
    // the old suffix.
    ForceSuffix(name, "");
    for (int n = 1; n < 1000; ++n) {
        std::string file = name;
        if (n > 1) file += " " + std::to_string(n);
        FSSpec path;
        Concat_Path(folder, (file + ".pdf").c_str(), path);
        // A path that fills its buffer may have been cut short and could then name some other
        // file, so it counts as a failure.
        if (std::strlen(path.name) >= sizeof path.name - 1) return "";
        if (!Exists(path.name)) return path.name;
    }
    return "";
}

// The job to the printer, or into a PDF file whose path is returned in pdf_path.
bool Send_Job(const std::string &printer, const a_print_page &page, std::string &pdf_path) {
    // The empty name stands for the PDF file throughout. pdf_path is set only on that branch, and
    // an empty path fails the job before Write_PDF is called.
    if (!printer.empty()) return g_host_print->Print(printer, page.job);
    pdf_path = Free_PDF_Path();
    return !pdf_path.empty() && g_host_print->Write_PDF(pdf_path, page.job);
}

} // namespace

// Runs the screen, records the choice in the document, composes the page and sends it. Returns
// true only when the job was sent; cancelling returns false without a message.
bool Print_Doc() {
    Cursor_Arrow();
    if (!g_host_print) return false;
    a_print_choice s;
    Offer_Printers(s);
    Modal_Run(SCREEN_SIZE, Modal_Screen_Event<a_print_choice>, &s);
    if (!s.confirmed) return false;
    const std::string &printer = s.printers[s.chosen].name;
    HostPaper paper;
    if (!g_host_print->Paper(printer, paper)) {
        Printing_Failed_Msg();
        return false;
    }
    // This must come before Print_Compose, which takes its paper from the document's print
    // settings and not from the screen. The choice stays with the document even if the job then
    // fails.
    Print_Set_Printer(g_doc.doc_print, printer, paper);
    bool sent = false;
    std::string pdf_path;
    {
        // The block ends the watch cursor and frees the caption's world before the result is
        // reported. The page has to live until Send_Job returns, because the job's images point at
        // pixels the page owns.
        a_watch_cursor watch;
        a_print_page page;
        if (!Print_Compose(s.copies, page)) {
            OK_Alert(ALERT_NO_MEMORY, false);
            return false;
        }
        sent = Send_Job(printer, page, pdf_path);
    }
    // Composing recalculated the document's paper and print bounds, so what is on screen is drawn
    // afresh whether or not the job was sent.
    Edit_InvalAll();
    if (!sent) {
        if (printer.empty())
            OK_Alert(ALERT_NO_SAVE, false);
        else
            Printing_Failed_Msg();
        return false;
    }
    if (printer.empty()) {
        // The path is UTF-8, while the alert's text is in the program's Latin-1 character set.
        ParamText(Utf8_To_Latin1(pdf_path), "");
        OK_Alert(ALERT_PDF_WRITTEN, false);
    }
    return true;
}

// Prints one copy with no screen or alerts, reporting to the terminal: failures on stderr, success
// on stdout.
bool Print_Doc_Unattended() {
    char name[256];
    Path_To_Name(g_doc.doc_path, name);
    a_print_page page;
    std::string printer, pdf_path;
    HostPaper paper;
    // The first call gives a document without a printer the default one, or else the PDF file; the
    // second reads back the name that was settled on.
    if (!Print_GetPaperDesc(false, g_doc.doc_print) ||
        !Print_Get_Printer(g_doc.doc_print, printer, paper)) {
        std::fprintf(stderr, "morvel: there is nothing to print %s on\n", name);
        return false;
    }
    if (!Print_Compose(1, page)) {
        std::fprintf(stderr, "morvel: not enough memory to print %s\n", name);
        return false;
    }
    if (!Send_Job(printer, page, pdf_path)) {
        std::fprintf(stderr, "morvel: %s could not be printed on %s\n", name,
                     printer.empty() ? "a PDF file" : printer.c_str());
        return false;
    }
    if (printer.empty())
        std::printf("morvel: no printer; %s printed into %s\n", name, pdf_path.c_str());
    else
        std::printf("morvel: %s sent to the printer %s\n", name, printer.c_str());
    return true;
}

} // namespace morvel
