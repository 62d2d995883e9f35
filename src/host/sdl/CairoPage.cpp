/*
 * Draws a print job as PDF pages with cairo. Job_To_PDF streams the document into a byte vector,
 * painting the same page once for each copy; images go down first and the frame over them. Page
 * contents are placed in printer dots counted from the corner of the printable area, and one scale
 * turns these into PDF points. Job_To_PDF_File adds a write through a temporary file.
 */
#include "host/sdl/CairoPage.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace morvel {

namespace {

constexpr int32_t PDF_DPI = 300;

// Paper sizes in hundredths of a millimetre.
struct a_paper_size {
    int32_t w, h;
};
constexpr a_paper_size A4{21000, 29700}, LETTER{21590, 27940};

// Takes the first word of the file, and only letter in lower case selects Letter; a file that
// cannot be opened ends up as A4.
a_paper_size System_Paper() {
    std::ifstream in("/etc/papersize");
    std::string name;
    in >> name;
    return name == "letter" ? LETTER : A4;
}

struct a_surface_deleter {
    void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};
struct a_context_deleter {
    void operator()(cairo_t *c) const { cairo_destroy(c); }
};
using a_surface = std::unique_ptr<cairo_surface_t, a_surface_deleter>;
using a_context = std::unique_ptr<cairo_t, a_context_deleter>;

// The picture as a cairo image, rows turned top-down and colours looked up; nil when cairo has
// no memory for it.
a_surface Image_Surface(const HostPageImage &img) {
    a_surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.width, img.height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(s.get());
    uint8_t *data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    for (int32_t y = 0; y < img.height; ++y) {
        // Source rows are stored bottom-up while cairo wants the top row first: with height 10, y
        // 0 reads row 9.
        const uint8_t *src = img.pixels + size_t(img.height - 1 - y) * size_t(img.row_bytes);
        auto *dst = reinterpret_cast<uint32_t *>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < img.width; ++x) {
            const a_pixel32 &c = img.colors[src[x]];
            dst[x] = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

bool Paint_Image(cairo_t *cr, const HostPageImage &img) {
    // An empty picture counts as painted, which also keeps the scale below from dividing by zero.
    if (img.width <= 0 || img.height <= 0) return true;
    a_surface s = Image_Surface(img);
    if (!s) return false;
    const HostRect &d = img.dest;
    cairo_save(cr);
    cairo_translate(cr, d.left, d.top);
    cairo_scale(cr, double(d.right - d.left) / img.width, double(d.bottom - d.top) / img.height);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    // Each pixel of the painting is a solid block on paper, never blurred.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, img.width, img.height);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

// The frame: the band between its outer edge and that edge moved in by its width.
void Paint_Frame(cairo_t *cr, const HostPage &page) {
    if (page.frame_width <= 0) return;
    const HostRect &f = page.frame;
    int32_t w = page.frame_width;
    cairo_save(cr);
    // Under the even-odd rule the area inside both rectangles stays unpainted: a 100 by 100 frame
    // of width 3 leaves a 94 by 94 hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, f.left, f.top, f.right - f.left, f.bottom - f.top);
    cairo_rectangle(cr, f.left + w, f.top + w, f.right - f.left - 2 * w, f.bottom - f.top - 2 * w);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool Paint_Page(cairo_t *cr, const HostPaper &paper, const HostPage &page) {
    cairo_save(cr);
    // PDF space has 72 points an inch, so at 300 dpi a dot is 0.24 points. The offset is
    // translated after the scale, hence in dots: 75 of them make 18 points.
    cairo_scale(cr, 72.0 / paper.dpi_h, 72.0 / paper.dpi_v);
    cairo_translate(cr, paper.offset_h, paper.offset_v);
    cairo_rectangle(cr, 0, 0, paper.printable_w, paper.printable_h);
    cairo_clip(cr);
    bool ok = true;
    for (const HostPageImage &img : page.images) ok = ok && Paint_Image(cr, img);
    Paint_Frame(cr, page);
    cairo_restore(cr);
    cairo_show_page(cr);
    return ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

cairo_status_t Append_Bytes(void *closure, const unsigned char *data, unsigned int length) {
    auto &out = *static_cast<std::vector<uint8_t> *>(closure);
    out.insert(out.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

int32_t Hmm_To_Dots(int32_t hmm, int32_t dpi) {
    // 2540 hundredths of a millimetre make an inch; the quotient is cut, so A4's 29700 at 300 dpi
    // gives 3507. The product is taken in 64 bits so that it cannot overflow.
    return int32_t(int64_t(hmm) * dpi / 2540);
}

HostPaper PDF_File_Paper() {
    a_paper_size size = System_Paper();
    HostPaper p;
    p.dpi_h = p.dpi_v = PDF_DPI;
    p.page_w = Hmm_To_Dots(size.w, PDF_DPI);
    p.page_h = Hmm_To_Dots(size.h, PDF_DPI);
    p.offset_h = p.offset_v = PDF_DPI / 2;
    p.printable_w = p.page_w - 2 * p.offset_h;
    p.printable_h = p.page_h - 2 * p.offset_v;
    return p;
}

bool Job_To_PDF(const HostPrintJob &job, std::vector<uint8_t> &pdf) {
    const HostPaper &paper = job.paper;
    if (paper.dpi_h <= 0 || paper.dpi_v <= 0) return false;
    pdf.clear();
    a_surface surface(cairo_pdf_surface_create_for_stream(
        Append_Bytes, &pdf, 72.0 * paper.page_w / paper.dpi_h, 72.0 * paper.page_h / paper.dpi_v));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, job.title.c_str());
    a_context cr(cairo_create(surface.get()));
    bool ok = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
    for (int16_t copy = 0; ok && copy < job.copies; ++copy)
        ok = Paint_Page(cr.get(), paper, job.page);
    // The context lets go first, then finishing the surface sends the remaining bytes through
    // Append_Bytes. Only after that is pdf complete and the status final.
    cr.reset();
    cairo_surface_finish(surface.get());
    return ok && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

bool Job_To_PDF_File(const std::string &path, const HostPrintJob &job) {
    std::vector<uint8_t> pdf;
    if (!Job_To_PDF(job, pdf)) return false;
    std::string part = path + ".part";
    FILE *f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(pdf.data(), 1, pdf.size(), f) == pdf.size();
    // fclose comes before ok in the test so that the file is closed even after a short write; it
    // also reports errors in flushing buffered data.
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok;
}

} // namespace morvel
