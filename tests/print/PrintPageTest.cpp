// The printed page: the printer's scales, where the painting lands on the sheet, its caption and
// frame, the PDF the printer gets (read back with poppler), and the print screen.
#include "print/KivoPrin.h"

#include "files/ScreenFixture.h"
#include "graphics/SysPix.h"
#include "host/headless/HeadlessPrint.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace morvel {
namespace {

using namespace test;

HostPaper Paper(int32_t dpi, int32_t w_in100, int32_t h_in100, int32_t margin_in100) {
    HostPaper p;
    p.dpi_h = p.dpi_v = dpi;
    p.page_w = w_in100 * dpi / 100;
    p.page_h = h_in100 * dpi / 100;
    p.offset_h = p.offset_v = margin_in100 * dpi / 100;
    p.printable_w = p.page_w - 2 * p.offset_h;
    p.printable_h = p.page_h - 2 * p.offset_v;
    return p;
}

TEST(PrintScale, TheSeventyTwoDotScaleFollowsTheBaseResolution) {
    // Letter with quarter-inch margins in document pixels, at 72 and at 75 a inch.
    constexpr Rect SHEET_72{-18, -18, 594, 774}, PRINTABLE_72{0, 0, 576, 756};
    constexpr Rect SHEET_75{-18, -18, 618, 806}, PRINTABLE_75{0, 0, 600, 787};
    struct a_case {
        int32_t dpi;
        a_ratio ratio_72;
        Rect sheet, printable;
    } cases[] = {{300, {4, 1}, SHEET_75, PRINTABLE_75},
                 {600, {8, 1}, SHEET_75, PRINTABLE_75},
                 {360, {5, 1}, SHEET_72, PRINTABLE_72},
                 {72, {72, 72}, SHEET_72, PRINTABLE_72},
                 {60, {60, 72}, SHEET_72, PRINTABLE_72}};
    for (const a_case &c : cases) {
        HostPaper p = Paper(c.dpi, 850, 1100, 25);
        a_print_scaling s;
        s.use_72 = true;
        Rect sheet, printable;
        Calc_ViewRatio(p, Point{800, 600}, sheet, printable, s);
        EXPECT_EQ(s.ratio_72.num, c.ratio_72.num) << c.dpi;
        EXPECT_EQ(s.ratio_72.den, c.ratio_72.den) << c.dpi;
        EXPECT_EQ(sheet, c.sheet) << c.dpi;
        EXPECT_EQ(printable, c.printable) << c.dpi;
    }
}

TEST(PrintScale, FittingLeavesHalfAnInchEachSideAndMayEnlarge) {
    HostPaper p = Paper(300, 850, 1100, 25); // printable 2400 x 3150 dots
    a_print_scaling s;
    Rect sheet, printable;
    Calc_ViewRatio(p, Point{800, 600}, sheet, printable, s);
    EXPECT_EQ(s.ratio_fit.num * 800 / s.ratio_fit.den, 2400 - 2 * 150); // the width limits
    Calc_ViewRatio(p, Point{100, 400}, sheet, printable, s);
    EXPECT_EQ(s.ratio_fit.num * 400 / s.ratio_fit.den, 3150 - 2 * 150); // the height limits
    EXPECT_GT(s.ratio_fit.num, s.ratio_fit.den);
    // The rectangles are in document pixels at the fitted scale: 800 pixels span 2100 dots.
    Calc_ViewRatio(p, Point{800, 600}, sheet, printable, s);
    EXPECT_EQ(printable, (Rect{0, 0, 2400 * 800 / 2100, 3150 * 800 / 2100}));
}

TEST(PrintScale, APictureLargerThanThePrintableAreaLeansTowardTheSheetsCentre) {
    HostPaper p = Paper(72, 850, 1100, 25); // 1:1 at the 72-dot scale; printable 576 x 756
    a_print_scaling s;
    s.use_72 = true;
    Rect sheet, printable;
    // Narrower than the area: centred on it.
    Point off = Calc_Paper_Size(p, Rect{0, 0, 400, 300}, sheet, printable, s);
    EXPECT_EQ(off, (Point{88, 228}));
    // 1000 wide: 424 hang over; the centre moves toward the sheet's (288) by at most 212.
    off = Calc_Paper_Size(p, Rect{0, 0, 1000, 300}, sheet, printable, s);
    EXPECT_EQ(off.h, 288 - (500 - 212));
}

// A painting of four coloured quarters printed through the headless printers into PDF files.
class PrintedPage : public ScreenTest {
protected:
    static constexpr uint8_t QUARTERS[4] = {35, 120, 180, 215};

    void SetUp() override {
        ScreenTest::SetUp();
        g_headless_print.Clear();
        g_headless_print.folder = dir.Path();
        g_headless_print.printers = {HostPrinter{"Desk", "Desk printer", true}};
    }
    void TearDown() override {
        g_headless_print.Clear();
        ScreenTest::TearDown();
    }
    void Painting(int16_t w, int16_t h) {
        New_White(w, h);
        std::strcpy(g_doc.doc_path.name, (dir.Path() + "/Cat.bmp").c_str());
        for (int16_t y = 0; y < h; ++y)
            for (int16_t x = 0; x < w; ++x)
                PixMap_Row(g.sp.doc_world->pix, y)[x] =
                    QUARTERS[(x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0)];
    }
    // The current document on the Desk printer; the PDF's path.
    std::string Print_On_Desk(int16_t copies = 1) {
        HostPaper paper;
        EXPECT_TRUE(g_host_print->Paper("Desk", paper));
        Print_Set_Printer(g_doc.doc_print, "Desk", paper);
        a_print_page page;
        EXPECT_TRUE(Print_Compose(copies, page));
        EXPECT_TRUE(g_host_print->Print("Desk", page.job));
        return g_headless_print.Job_Path("Desk", int(g_headless_print.printed.size()));
    }
    // The PDF's first page rendered at dpi.
    static a_rgb_image Render(const std::string &pdf, int dpi) {
        return Parse_PNM(
            Run_Tool("pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf + "'"));
    }
    static std::string Info(const std::string &pdf, const char *field) {
        std::vector<uint8_t> out = Run_Tool("pdfinfo '" + pdf + "'");
        std::string text(out.begin(), out.end()); // the tool's bytes end without a NUL
        std::smatch m;
        std::regex line(std::string(field) + ":\\s*([^\\n]*)");
        return std::regex_search(text, m, line) ? m[1].str() : "";
    }
    static bool Near(const uint8_t *rgb, a_pixel32 c) {
        return std::abs(rgb[0] - c.r) < 8 && std::abs(rgb[1] - c.g) < 8 &&
               std::abs(rgb[2] - c.b) < 8;
    }
    static bool Is_White(const uint8_t *rgb) {
        return rgb[0] > 245 && rgb[1] > 245 && rgb[2] > 245;
    }
    static bool Is_Dark(const uint8_t *rgb) { return rgb[0] < 100 && rgb[1] < 100 && rgb[2] < 100; }
    // Pixels of the rendered page inside (l, t, r, b) that are not white.
    static int Inked_In(const a_rgb_image &img, int l, int t, int r, int b) {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) n += !Is_White(img.At(x, y));
        return n;
    }
};

TEST_F(PrintedPage, AtTheSeventyTwoDotScaleThePictureIsCentredAtFourDotsAPixel) {
    SKIP_WITHOUT_TOOL("pdftoppm");
    Painting(160, 120);
    g_doc.doc_print.print_options.caption[0] = 0;
    g_doc.doc_print.scaling.use_72 = true;
    std::string pdf = Print_On_Desk();
    EXPECT_EQ(Info(pdf, "Page size"), "612 x 792 pts (letter)");
    EXPECT_EQ(Info(pdf, "Pages"), "1");
    // Rendered at 75 a inch a pixel of the picture is a pixel of the page: 160 x 120 centred in
    // the printable area (600 x 787 from the quarter-inch margin), from (238.75, 351.75).
    a_rgb_image page = Render(pdf, 75);
    ASSERT_EQ(page.w, 638);
    const int left = 239, top = 352;
    for (int q = 0; q < 4; ++q) {
        int x = left + 40 + (q % 2) * 80, y = top + 30 + (q / 2) * 60;
        EXPECT_TRUE(Near(page.At(x, y), g_video.main_colors32[QUARTERS[q]])) << q;
    }
    EXPECT_TRUE(Is_White(page.At(left - 2, top + 10)));
    EXPECT_TRUE(Is_White(page.At(left + 162, top + 10)));
    EXPECT_TRUE(Is_White(page.At(left + 10, top + 122)));
    EXPECT_FALSE(Is_White(page.At(left + 1, top + 1)));
    EXPECT_FALSE(Is_White(page.At(left + 158, top + 118)));
}

TEST_F(PrintedPage, FittedThePictureFillsThePrintableWidthLessTheIndents) {
    SKIP_WITHOUT_TOOL("pdftoppm");
    Painting(160, 120);
    g_doc.doc_print.print_options.caption[0] = 0;
    std::string pdf = Print_On_Desk();
    // 2400 - 300 dots wide (504 points) and 1575 high, centred: points 52.6 to 556.6 across,
    // 206.9 to 584.9 down.
    a_rgb_image page = Render(pdf, 72);
    const int left = 53, right = 557, top = 207, bottom = 585;
    EXPECT_TRUE(Near(page.At(left + 4, top + 4), g_video.main_colors32[QUARTERS[0]]));
    EXPECT_TRUE(Near(page.At(right - 4, bottom - 4), g_video.main_colors32[QUARTERS[3]]));
    EXPECT_TRUE(Is_White(page.At(left - 3, top + 4)));
    EXPECT_TRUE(Is_White(page.At(right + 2, top + 4)));
    EXPECT_TRUE(Is_White(page.At(left + 4, top - 3)));
    EXPECT_TRUE(Is_White(page.At(left + 4, bottom + 2)));
}

TEST_F(PrintedPage, TooLargeAtTheSeventyTwoDotScaleIsClippedToThePrintableArea) {
    SKIP_WITHOUT_TOOL("pdftoppm");
    Painting(800, 1000); // 3200 x 4000 dots on 2400 x 3150
    g_doc.doc_print.print_options.caption[0] = 0;
    g_doc.doc_print.scaling.use_72 = true;
    a_rgb_image page = Render(Print_On_Desk(), 72);
    // The printable area is covered to its edges; the margins stay white.
    EXPECT_FALSE(Is_White(page.At(19, 19)));
    EXPECT_FALSE(Is_White(page.At(592, 772)));
    EXPECT_TRUE(Is_White(page.At(16, 400)));
    EXPECT_TRUE(Is_White(page.At(596, 400)));
    EXPECT_TRUE(Is_White(page.At(300, 776)));
    // Fitted instead, the whole of it shows with white round it.
    g_doc.doc_print.scaling.use_72 = false;
    page = Render(Print_On_Desk(), 72);
    EXPECT_TRUE(Is_White(page.At(30, 400)));
    EXPECT_TRUE(Near(page.At(450, 200), g_video.main_colors32[QUARTERS[1]]));
}

TEST_F(PrintedPage, TheCaptionGoesUnderThePictureAndTheFrameRoundIt) {
    SKIP_WITHOUT_TOOL("pdftoppm");
    Painting(160, 120);
    g_doc.doc_print.scaling.use_72 = true;
    // As above: a picture pixel is a page pixel.
    const int left = 239, top = 352, right = left + 160, bottom = top + 120;
    a_rgb_image page = Render(Print_On_Desk(), 75);
    // The credit line, centred under the picture, 4 pixels below it.
    EXPECT_EQ(std::string(g_doc.doc_print.print_options.caption), "Made with Morvel");
    EXPECT_GT(Inked_In(page, left + 30, bottom + 4, right - 30, bottom + 18), 40);
    EXPECT_EQ(Inked_In(page, left - 40, bottom + 4, left, bottom + 18), 0);
    EXPECT_EQ(Inked_In(page, right, bottom + 4, right + 40, bottom + 18), 0);
    EXPECT_EQ(Inked_In(page, left - 12, top - 12, right + 12, top - 2), 0);

    g_doc.doc_print.print_options.caption[0] = 0;
    g_doc.doc_print.print_options.border = 3;
    page = Render(Print_On_Desk(), 75);
    EXPECT_EQ(Inked_In(page, left, bottom + 4, right, bottom + 18), 0);
    // Three pixels of the painting are three points of black just outside it, all round.
    for (int d = 1; d <= 3; ++d) {
        EXPECT_TRUE(Is_Dark(page.At(left - d, top + 50))) << d;
        EXPECT_TRUE(Is_Dark(page.At(right + d - 1, top + 50))) << d;
        EXPECT_TRUE(Is_Dark(page.At(left + 50, top - d))) << d;
        EXPECT_TRUE(Is_Dark(page.At(left + 50, bottom + d - 1))) << d;
    }
    EXPECT_TRUE(Is_White(page.At(left - 5, top + 50)));
    EXPECT_TRUE(Near(page.At(left + 1, top + 50), g_video.main_colors32[QUARTERS[0]]));
}

TEST_F(PrintedPage, EachCopyIsAPage) {
    SKIP_WITHOUT_TOOL("pdfinfo");
    Painting(40, 30);
    EXPECT_EQ(Info(Print_On_Desk(3), "Pages"), "3");
}

// The print screen stands centred: 600 x 500 from (100, 50); the printers from (30, 70) a row
// every 56, the PDF file last; Print at (370, 424).
constexpr Point PDF_ROW_OF_TWO{400, 50 + 70 + 56 + 20}, DESK_ROW{400, 50 + 70 + 20},
    PRINT_BUTTON{100 + 470, 50 + 450}, CANCEL_BUTTON{100 + 130, 50 + 450},
    MORE_COPIES{100 + 445, 50 + 380};

TEST_F(PrintedPage, ThePrintScreenSendsTheChosenPrinterItsCopies) {
    SKIP_WITHOUT_TOOL("pdfinfo");
    Painting(40, 30);
    Click(MORE_COPIES);
    Click(PRINT_BUTTON); // the default printer is chosen to begin with
    EXPECT_TRUE(Print_Doc());
    ASSERT_EQ(g_headless_print.printed, std::vector<std::string>{"Desk"});
    EXPECT_EQ(Info(g_headless_print.Job_Path("Desk", 1), "Pages"), "2");
    EXPECT_TRUE(alerts.empty());
    // The printer chosen is kept with the document and offered first next time.
    std::string name;
    HostPaper paper;
    ASSERT_TRUE(Print_Get_Printer(g_doc.doc_print, name, paper));
    EXPECT_EQ(name, "Desk");

    Click(CANCEL_BUTTON);
    EXPECT_FALSE(Print_Doc());
    EXPECT_EQ(g_headless_print.printed.size(), 1u);

    g_headless_print.refuse = true; // switched off
    Click(PRINT_BUTTON);
    EXPECT_FALSE(Print_Doc());
    EXPECT_EQ(alerts, std::vector<int16_t>{36});
}

TEST_F(PrintedPage, ThePdfFileGoesIntoThePaintingsFolderReplacingNothing) {
    SKIP_WITHOUT_TOOL("pdfinfo");
    Painting(40, 30);
    for (int k = 0; k < 2; ++k) {
        Click(PDF_ROW_OF_TWO);
        Click(PRINT_BUTTON);
        EXPECT_TRUE(Print_Doc());
    }
    EXPECT_TRUE(g_headless_print.printed.empty());
    EXPECT_EQ(alerts, (std::vector<int16_t>{37, 37}));
    ASSERT_TRUE(std::filesystem::exists(dir.File("Cat.pdf")));
    ASSERT_TRUE(std::filesystem::exists(dir.File("Cat 2.pdf")));
    EXPECT_EQ(Info(dir.File("Cat 2.pdf"), "Pages"), "1");
    // A folder that cannot be written keeps the painting and says so.
    std::strcpy(boot_directory, "/proc/no-such-folder");
    Click(PDF_ROW_OF_TWO);
    Click(PRINT_BUTTON);
    EXPECT_FALSE(Print_Doc());
    EXPECT_EQ(alerts.back(), 15);
    EXPECT_TRUE(g_doc.doc_open);
}

// The page set-up screen stands centred: 600 x 470 from (100, 65).
constexpr Point SETUP_ACTUAL{100 + 440, 65 + 96}, SETUP_MORE_BORDER{100 + 515, 65 + 170},
    SETUP_OK{100 + 470, 65 + 422}, SETUP_CANCEL{100 + 130, 65 + 422};

class PageSetUp : public PrintedPage {
protected:
    // Actual size, a frame two wider and "Morvel" of the caption typed over as "Sam"; then the
    // button at close.
    static void Set_Up_Page(Point close) {
        Click(SETUP_ACTUAL);
        Click(SETUP_MORE_BORDER);
        Click(SETUP_MORE_BORDER);
        for (int k = 0; k < 6; ++k) Key(VK_BACK);
        Type("Sam");
        Click(close);
    }
};

TEST_F(PageSetUp, SetsTheScaleTheFrameAndTheCaption) {
    Painting(160, 120);
    Set_Up_Page(SETUP_CANCEL);
    EXPECT_FALSE(Print_PageSetup(true));
    const a_print_info &info = g_doc.doc_print;
    EXPECT_FALSE(info.scaling.use_72);
    EXPECT_EQ(info.print_options.border, 0);
    EXPECT_EQ(std::string(info.print_options.caption), "Made with Morvel");

    Set_Up_Page(SETUP_OK);
    EXPECT_TRUE(Print_PageSetup(true));
    EXPECT_TRUE(info.scaling.use_72);
    EXPECT_EQ(info.print_options.border, 2);
    EXPECT_EQ(std::string(info.print_options.caption), "Made with Sam");
    // The sheet round the picture follows the new scale (the 300-dot printer's at 72 dots).
    EXPECT_EQ(info.paper_bounds, (Rect{-18 - 220, -18 - 333, 618 - 220, 806 - 333}));
}

TEST_F(PrintedPage, ThePageViewShowsTheSheetAndCaptionWherePrinted) {
    Painting(160, 120);
    gs.fold_toggle = true;
    g_doc.doc_print.scaling.use_72 = true;
    Print_UpdatePaper(g_doc.doc_bounds);
    // The default printer's sheet round the picture as on paper (at 75 a inch, the 300-dot
    // printer's 72-dot scale): the picture at (220, 333) of the printable area.
    EXPECT_EQ(g_doc.doc_print.paper_bounds, (Rect{-18 - 220, -18 - 333, 618 - 220, 806 - 333}));
    EXPECT_EQ(g_doc.doc_print.print_bounds, (Rect{-220, -333, 600 - 220, 787 - 333}));
}

} // namespace
} // namespace morvel
