// The native document: header 1, the preview, header 2 and the stream, every integer big-endian.
#include "history/KivoHist.h"

#include "app/M.h"
#include "files/ByteStream.h"
#include "files/PictureScan.h"
#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "history/KivoHistGet.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "resources/SysMem.h"

namespace morvel {

namespace {

constexpr uint16_t SIGNATURE = 0xEDED;
constexpr uint16_t VERSION = 1;
// Documents are written with this speed, whatever the playback slider says; the reader hands the
// stored value to its caller.
constexpr int16_t WRITTEN_SPEED = 3;
constexpr int16_t MAX_PREVIEW = 100;
// Four 16-bit fields, a rectangle of 8 bytes, two 16-bit canvas fields and another rectangle: 8 +
// 8 + 4 + 8 = 28.
constexpr size_t HEADER1_BYTES = 28;
constexpr size_t HEADER2_BYTES = 6;
constexpr int16_t ALERT_NO_READ = 10;
constexpr int16_t ALERT_NO_MEMORY = 16;
constexpr int16_t PROGRESS_OF = 200; // the write's progress is reported in 200ths

struct a_hist_header1 {
    uint16_t signature = SIGNATURE;
    uint16_t version = VERSION;
    int16_t speed = WRITTEN_SPEED;
    Rect bounds{0, 0, 0, 0};
    a_canvas_spec canvas;
    Rect preview_bounds{0, 0, 0, 0};
};

struct a_hist_header2 {
    uint16_t rstepx = 1;
    uint16_t pstepx = 1;
    uint16_t len = 0;
};

// A rectangle as it is stored: top, left, bottom, right.
void Put_Rect(uint8_t *p, const Rect &r) {
    Put_BE16(p, uint16_t(r.top));
    Put_BE16(p + 2, uint16_t(r.left));
    Put_BE16(p + 4, uint16_t(r.bottom));
    Put_BE16(p + 6, uint16_t(r.right));
}

Rect Get_Rect(const uint8_t *p) {
    // Rect takes left, top, right, bottom, while the file holds top first, so the offsets run 2,
    // 0, 6, 4.
    return Rect{int16_t(Get_BE16(p + 2)), int16_t(Get_BE16(p)), int16_t(Get_BE16(p + 6)),
                int16_t(Get_BE16(p + 4))};
}

void Encode_Header1(const a_hist_header1 &h, uint8_t (&b)[HEADER1_BYTES]) {
    Put_BE16(b, h.signature);
    Put_BE16(b + 2, h.version);
    // These two bytes are written as 0 and skipped by Decode_Header1; leaving them out would shift
    // the fields behind them.
    Put_BE16(b + 4, 0);
    Put_BE16(b + 6, uint16_t(h.speed));
    Put_Rect(b + 8, h.bounds);
    Put_BE16(b + 16, uint16_t(h.canvas.canvas_cat));
    Put_BE16(b + 18, uint16_t(h.canvas.canvas_id));
    Put_Rect(b + 20, h.preview_bounds);
}

a_hist_header1 Decode_Header1(const uint8_t (&b)[HEADER1_BYTES]) {
    a_hist_header1 h;
    h.signature = Get_BE16(b);
    h.version = Get_BE16(b + 2);
    h.speed = int16_t(Get_BE16(b + 6));
    h.bounds = Get_Rect(b + 8);
    h.canvas = a_canvas_spec{int16_t(Get_BE16(b + 16)), int16_t(Get_BE16(b + 18))};
    h.preview_bounds = Get_Rect(b + 20);
    return h;
}

// The preview's size: the picture's, or scaled so that its longer side is MAX_PREVIEW.
Point Preview_Size(const Rect &bounds, int16_t &mode) {
    int16_t w = Rect_Width(bounds), h = Rect_Height(bounds);
    mode = 0;
    if (w <= MAX_PREVIEW && h <= MAX_PREVIEW) return Point{w, h};
    mode = 16; // scaled to the nearest pixel
    // The shorter side keeps the proportion: a picture of 640 by 480 gives 100 by 75. Point takes
    // the horizontal value first.
    if (w >= h) return Point{MAX_PREVIEW, int16_t(Asm32_Fraction(h, MAX_PREVIEW, w))};
    return Point{int16_t(Asm32_Fraction(w, MAX_PREVIEW, h)), MAX_PREVIEW};
}

// The picture scaled into a new 8-bit map of the preview's size.
PixMap Make_Preview(Point size, int16_t mode) {
    Rect r{0, 0, size.h, size.v};
    PixMap preview = New_PixMap(r, 8, nullptr);
    // Without memory the map comes back with a null baseAddr, which the caller must test before
    // using the rows.
    if (preview.baseAddr)
        Pix_To_Pix(g.sp.doc_world->pix, preview, g_doc.doc_bounds, r, mode, nullptr);
    return preview;
}

// The preview's rows from the top, without padding, 0 and 255 exchanged.
bool Write_Preview(a_byte_sink &sink, const PixMap &preview) {
    const Rect &r = preview.bounds;
    std::vector<uint8_t> row(size_t(Rect_Width(r)));
    for (int16_t y = r.top; y < r.bottom; ++y) {
        const uint8_t *src = PixMap_Row(preview, y);
        // The exchange goes through a row buffer, so the preview map itself is unchanged and its
        // row padding stays out of the file. With at most 100 rows the progress runs from 80 to
        // 179, below the 190 reported afterwards.
        for (size_t x = 0; x < row.size(); ++x) row[x] = Swap_Index_0_255(src[x]);
        if (!sink.Write(row.data(), row.size())) return false;
        g_progproc(int16_t(80 + y - r.top), PROGRESS_OF);
    }
    return true;
}

bool Read_Header1(a_byte_source &src, a_hist_header1 &h) {
    uint8_t b[HEADER1_BYTES];
    if (!src.Read(b, sizeof b)) return false;
    h = Decode_Header1(b);
    return h.signature == SIGNATURE && h.version == VERSION;
}

// The preview's pixel count; false for a preview shaped as no writer makes one.
bool Preview_Bytes(const Rect &r, uint32_t &n) {
    n = 0;
    // An empty rectangle is accepted as a document without a preview: n is 0 and header 2 follows
    // header 1 directly. Otherwise the limits keep n at 10000 or less.
    if (EmptyRect(r)) return true;
    if (r.top != 0 || r.left != 0 || r.right > MAX_PREVIEW || r.bottom > MAX_PREVIEW) return false;
    n = uint32_t(r.right) * uint32_t(r.bottom);
    return true;
}

// Bounds a world can be made for: some area, each side within 16 bits.
bool Usable_Bounds(const Rect &r) {
    // The sides are computed in 32 bits because a right edge of 32767 and a left edge of -32768
    // differ by 65535, which 16 bits would turn negative.
    int32_t w = int32_t(r.right) - r.left, h = int32_t(r.bottom) - r.top;
    return w > 0 && h > 0 && w <= INT16_MAX && h <= INT16_MAX;
}

void Refuse_File() {
    if (gs.context != a_context::DEMO) OK_Alert(ALERT_NO_READ, false);
}

// What a document holds once read and checked, before anything of it is used.
struct a_read_doc {
    a_hist_header1 h1;
    a_hist_header2 h2;
    std::vector<uint8_t> stream;
};

bool Read_Document(a_byte_source &src, a_read_doc &doc) {
    uint32_t preview = 0;
    uint8_t b2[HEADER2_BYTES];
    if (!Read_Header1(src, doc.h1) || !Preview_Bytes(doc.h1.preview_bounds, preview) ||
        !src.Skip(preview) || !src.Read(b2, sizeof b2))
        return false;
    doc.h2 = a_hist_header2{Get_BE16(b2), Get_BE16(b2 + 2), Get_BE16(b2 + 4)};
    // The length is tested before it sizes the vector, and it also bounds the later copy into the
    // stream buffer of HISTORY_CHUNK bytes.
    if (doc.h2.len > HISTORY_CHUNK || !Usable_Bounds(doc.h1.bounds)) return false;
    doc.stream.resize(doc.h2.len);
    // The record counts from header 2 must match those found by walking the stream. An empty
    // stream therefore passes just with both counters at 1.
    return src.Read(doc.stream.data(), doc.stream.size()) &&
           History_Check_Stream(doc.stream.data(), doc.h2.len, doc.h2.rstepx, doc.h2.pstepx);
}

} // namespace

int16_t History_Write_To(a_byte_sink &sink) {
    g_progproc(PROGRESS_START, PROGRESS_START);
    // The cut is made in the live stream and before anything is measured, so the length and
    // counters taken from high below describe the same records.
    History_Cut_At_Curr(g_stream.curr.rstepx); // the undone records are dropped for good
    auto nbytes = uint16_t(g_stream.high.raw_ptr - g_stream.buf);
    g_progproc(40, PROGRESS_OF);
    int16_t mode;
    Point size = Preview_Size(g_doc.doc_bounds, mode);
    PixMap preview = Make_Preview(size, mode);
    g_progproc(60, PROGRESS_OF);
    a_hist_header1 h1;
    h1.bounds = g_doc.doc_bounds;
    h1.canvas = g_doc.doc_canvas_spec;
    h1.preview_bounds = Rect{0, 0, size.h, size.v};
    uint8_t b1[HEADER1_BYTES];
    Encode_Header1(h1, b1);
    uint8_t b2[HEADER2_BYTES];
    Put_BE16(b2, g_stream.high.rstepx);
    Put_BE16(b2 + 2, g_stream.high.pstepx);
    Put_BE16(b2 + 4, nbytes);
    bool ok = preview.baseAddr && sink.Write(b1, sizeof b1);
    g_progproc(80, PROGRESS_OF);
    // The chain stops at the first failure and writes nothing further, and the flush counts as
    // part of success. Disposing of the preview and closing the progress display follow in either
    // case.
    ok = ok && Write_Preview(sink, preview) && sink.Write(b2, sizeof b2) &&
         sink.Write(g_stream.buf, nbytes) && sink.Flush();
    Dispose_PixMap(preview);
    g_progproc(190, PROGRESS_OF);
    g_progproc(PROGRESS_END, PROGRESS_END);
    return ok ? FILE_OK : FILE_FAILED;
}

int16_t History_Write(const FSSpec &path) {
    return Write_File_Safely(path, [](a_byte_sink &sink) { return History_Write_To(sink); });
}

bool History_Read_From(a_byte_source &src, a_speed_control &speed) {
    a_read_doc doc;
    if (!Read_Document(src, doc)) {
        Refuse_File();
        return false;
    }
    Rect bounds = doc.h1.bounds;
    Trim_Doc_Bounds(doc.h1.canvas.canvas_id != 0, bounds);
    a_gworld_rec *world = nullptr;
    // The steps that can refuse the document come before the globals are touched, so a bad file or
    // a lack of memory leaves speed, g_doc and g as they were.
    if (New_Compat_GWorld(bounds, 8, world) != 0) {
        OK_Alert(ALERT_NO_MEMORY, false);
        return false;
    }
    speed = doc.h1.speed;
    g_doc.doc_bounds = bounds;
    g_doc.doc_canvas_spec = doc.h1.canvas;
    g.sp.doc_world = world;
    History_Init();
    std::copy(doc.stream.begin(), doc.stream.end(), g_stream.buf);
    // History_Init left curr and tos at the start, and high alone moves to the end. The whole
    // document thus lies ahead of curr for the caller to replay. The counters can be taken from
    // the header because the check has confirmed them.
    g_stream.high = a_stream_ptr{g_stream.buf + doc.h2.len, doc.h2.rstepx, doc.h2.pstepx};
    return true;
}

bool History_Read(const FSSpec &path, a_speed_control &speed) {
    a_file_source src(path);
    if (src.Is_Open()) return History_Read_From(src, speed);
    Refuse_File();
    return false;
}

bool History_Read_Preview(const FSSpec &path, Point &full_size, PixMap &preview) {
    a_file_source src(path);
    a_hist_header1 h;
    uint32_t n;
    // A document without a preview, or one too short to hold its rows, returns false before a map
    // is allocated. No alert is shown here.
    if (!src.Is_Open() || !Read_Header1(src, h) || !Preview_Bytes(h.preview_bounds, n) || n == 0 ||
        src.Remaining() < n)
        return false;
    preview = New_PixMap(h.preview_bounds, 8, Get_Main_CTable());
    if (!preview.baseAddr) return false;
    auto width = size_t(h.preview_bounds.right);
    for (int16_t y = 0; y < h.preview_bounds.bottom; ++y) {
        uint8_t *row = PixMap_Row(preview, y);
        if (!src.Read(row, width)) {
            // The caller owns the map just when the result is true, so a short read disposes of it
            // here.
            Dispose_PixMap(preview);
            return false;
        }
        // Repeating the exchange made by Write_Preview restores the original indexes.
        for (size_t x = 0; x < width; ++x) row[x] = Swap_Index_0_255(row[x]);
    }
    full_size = Point{Rect_Width(h.bounds), Rect_Height(h.bounds)};
    return true;
}

} // namespace morvel
