#include "files/ParsGIF.h"

#include "files/LZW.h"
#include "graphics/Fatal.h"
#include "graphics/SysPix.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

constexpr uint8_t EXTENSION = '!', IMAGE = ',', TRAILER = ';';
constexpr uint8_t TABLE_FLAG = 0x80, INTERLACE_FLAG = 0x40;

// The order in which an image's rows are stored: top to bottom, or the four interlace passes
// (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1), passes that hold
// no row being skipped.
class a_row_order {
public:
    a_row_order(int32_t height, bool interlace) : height_(height), interlace_(interlace) {}
    bool Done() const { return done_; }
    int32_t Row() const { return row_; }
    void Next() {
        static constexpr int32_t START[5] = {0, 0, 4, 2, 1}, STEP[5] = {0, 8, 8, 4, 2};
        row_ += interlace_ ? STEP[pass_] : 1;
        while (row_ >= height_) {
            if (!interlace_ || pass_ == 4) {
                done_ = true;
                return;
            }
            row_ = START[++pass_];
        }
    }

private:
    int32_t height_;
    bool interlace_;
    int pass_ = 1;
    int32_t row_ = 0;
    bool done_ = false;
};

// Codes packed least significant bit first into data sub-blocks (a length byte, then that many
// bytes); a zero length ends them.
class a_gif_codes final : public a_lzw_code_source {
public:
    explicit a_gif_codes(a_byte_source &src) : src_(src) {}
    int32_t Get_Code(uint16_t width) override {
        while (nbits_ < width) {
            if (used_ == nblock_ && !Next_Block()) return -1;
            bits_ |= uint32_t(block_[used_++]) << nbits_;
            nbits_ = uint16_t(nbits_ + 8);
        }
        int32_t code = int32_t(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        nbits_ = uint16_t(nbits_ - width);
        return code;
    }

private:
    bool Next_Block() {
        uint8_t n;
        if (ended_ || !src_.Get_Byte(n) || n == 0 || !src_.Read(block_, n)) {
            ended_ = true;
            return false;
        }
        nblock_ = n;
        used_ = 0;
        return true;
    }

    a_byte_source &src_;
    uint8_t block_[255];
    uint16_t nblock_ = 0, used_ = 0;
    uint32_t bits_ = 0;
    uint16_t nbits_ = 0;
    bool ended_ = false;
};

// Places decoded pixels row by row into the picture, in the image's row order.
class a_gif_pixels final : public a_lzw_pixel_sink {
public:
    a_gif_pixels(const PixMap &pix, bool interlace)
        : pix_(pix), width_(Rect_Width(pix.bounds)), height_(Rect_Height(pix.bounds)),
          order_(height_, interlace) {}
    bool Complete() const { return order_.Done(); }
    bool Put_Pixels(const uint8_t *p, size_t n) override {
        while (n > 0) {
            if (order_.Done()) return false;
            size_t take = std::min(n, size_t(width_ - col_));
            uint8_t *row = PixMap_Row(pix_, int16_t(pix_.bounds.top + order_.Row()));
            std::memcpy(row + col_, p, take);
            col_ += int32_t(take), p += take, n -= take;
            if (col_ == width_) {
                col_ = 0;
                order_.Next();
                g_progproc(int16_t(++rows_done_), int16_t(height_));
            }
        }
        return true;
    }

private:
    const PixMap &pix_;
    int32_t width_, height_;
    a_row_order order_;
    int32_t col_ = 0;
    int32_t rows_done_ = 0;
};

// n entries of red, green, blue; the entries after them are black.
bool Read_Color_Table(a_byte_source &src, int n, a_picture_scan_rec &scan) {
    uint8_t rgb[3 * 256];
    if (!src.Read(rgb, size_t(3 * n))) return false;
    for (int i = 0; i < 256; ++i)
        scan.ctable[i] = i < n ? a_pixel32{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0}
                               : a_pixel32{0, 0, 0, 0};
    return true;
}

int Table_Entries(uint8_t flags) {
    return 2 << (flags & 7);
}

bool Skip_Sub_Blocks(a_byte_source &src) {
    for (uint8_t n; src.Get_Byte(n);)
        if (n == 0 || !src.Skip(n)) return n == 0;
    return false;
}

// Passes over extensions up to the first image's separator.
int16_t Find_Image(a_byte_source &src) {
    for (;;) {
        uint8_t b, label;
        if (!src.Get_Byte(b)) return GIF_ERR_ENDED;
        if (b == IMAGE) return GIF_OK;
        if (b != EXTENSION) return GIF_ERR_BLOCK;
        if (!src.Get_Byte(label) || !Skip_Sub_Blocks(src)) return GIF_ERR_ENDED;
    }
}

int16_t Decode_Image(a_byte_source &src, a_picture_scan_rec &scan, bool interlace,
                     uint8_t codesize) {
    a_gif_codes codes(src);
    a_gif_pixels pixels(scan.pixmap, interlace);
    g_progproc(PROGRESS_START, PROGRESS_START);
    int16_t err = Expand(codesize, codes, pixels);
    g_progproc(PROGRESS_END, PROGRESS_END);
    if (err == LZW_ENDED) return GIF_ERR_ENDED;
    return err == LZW_OK && pixels.Complete() ? GIF_OK : GIF_ERR_CODES;
}

int16_t Read_GIF(a_byte_source &src, a_picture_scan_rec &scan, bool &interlace) {
    uint8_t h[13];
    if (!src.Read(h, sizeof h)) return GIF_ERR_ENDED;
    // Either version passes: a file is refused only when no signature byte is in place.
    static constexpr char SIGNATURE[] = "GIF87a";
    bool any = false;
    for (int i = 0; i < 6; ++i) any = any || h[i] == uint8_t(SIGNATURE[i]);
    if (!any) return GIF_ERR_SIGNATURE;
    if ((h[10] & TABLE_FLAG) && !Read_Color_Table(src, Table_Entries(h[10]), scan))
        return GIF_ERR_ENDED;
    if (int16_t err = Find_Image(src)) return err;
    uint8_t d[9], codesize;
    if (!src.Read(d, sizeof d)) return GIF_ERR_ENDED;
    if ((d[8] & TABLE_FLAG) && !Read_Color_Table(src, Table_Entries(d[8]), scan))
        return GIF_ERR_ENDED;
    if (!src.Get_Byte(codesize)) return GIF_ERR_ENDED;
    interlace = (d[8] & INTERLACE_FLAG) != 0;
    int32_t left = Get_LE16(d), top = Get_LE16(d + 2);
    int32_t width = Get_LE16(d + 4), height = Get_LE16(d + 6);
    if (width == 0 || height == 0 || left + width > INT16_MAX || top + height > INT16_MAX)
        return GIF_ERR_SIZE;
    // Each byte holds at most four codes and each code at most a table's worth of pixels.
    if (uint64_t(width) * uint64_t(height) > src.Remaining() * 4 * 4096) return GIF_ERR_ENDED;
    Rect bounds{int16_t(left), int16_t(top), int16_t(left + width), int16_t(top + height)};
    if (!Scan_New_PixMap(scan, bounds)) return GIF_ERR_SIZE;
    return Decode_Image(src, scan, interlace, codesize);
}

// Rows of the map handed to the coder in the file's row order.
class a_gif_rows final : public a_lzw_pixel_source {
public:
    a_gif_rows(const PixMap &pix, bool interlace)
        : pix_(pix), height_(Rect_Height(pix.bounds)), order_(height_, interlace) {}
    size_t Get_Pixels(const uint8_t *&p) override {
        if (order_.Done()) return 0;
        p = PixMap_Row(pix_, int16_t(pix_.bounds.top + order_.Row()));
        order_.Next();
        g_progproc(int16_t(++rows_done_), int16_t(height_));
        return size_t(Rect_Width(pix_.bounds));
    }

private:
    const PixMap &pix_;
    int32_t height_;
    a_row_order order_;
    int32_t rows_done_ = 0;
};

// Codes packed least significant bit first into sub-blocks of 255 bytes, the last one shorter.
class a_gif_code_writer final : public a_lzw_code_sink {
public:
    explicit a_gif_code_writer(a_byte_sink &sink) : sink_(sink) {}
    void Put_Code(uint16_t code, uint16_t width) override {
        bits_ |= uint32_t(code) << nbits_;
        nbits_ = uint16_t(nbits_ + width);
        for (; nbits_ >= 8; nbits_ = uint16_t(nbits_ - 8), bits_ >>= 8) Put_Byte(uint8_t(bits_));
    }
    // Writes the last bits and the last sub-block; false when a write failed.
    bool Finish() {
        if (nbits_ > 0) Put_Byte(uint8_t(bits_));
        Flush_Block();
        return !sink_.Failed();
    }

private:
    void Put_Byte(uint8_t b) {
        block_[1 + nbytes_++] = b;
        if (nbytes_ == 255) Flush_Block();
    }
    void Flush_Block() {
        if (nbytes_ == 0) return;
        block_[0] = uint8_t(nbytes_);
        sink_.Write(block_, nbytes_ + 1u);
        nbytes_ = 0;
    }

    a_byte_sink &sink_;
    uint8_t block_[256];
    uint16_t nbytes_ = 0;
    uint32_t bits_ = 0;
    uint16_t nbits_ = 0;
};

} // namespace

int16_t Scan_GIF_2(a_byte_source &src, a_picture_scan_rec &scan, a_file_format &format) {
    bool interlace = false;
    int16_t err = Scan_Picture(scan, [&] { return Read_GIF(src, scan, interlace); });
    if (err == GIF_OK) format = interlace ? FMT_GIF_INT : FMT_GIF;
    return err;
}

int16_t Scan_GIF(const FSSpec &path, a_picture_scan_rec &scan, a_file_format &format) {
    return Scan_Picture_File(path, scan, GIF_ERR_OPEN,
                             [&](a_byte_source &src) { return Scan_GIF_2(src, scan, format); });
}

int16_t Write_GIF_2(a_byte_sink &sink, a_file_format format, const a_8_to_32_mapping colors,
                    const PixMap &pix) {
    if (pix.pixelSize != 8 || !pix.baseAddr) Internal_Error();
    uint16_t w = uint16_t(Rect_Width(pix.bounds)), h = uint16_t(Rect_Height(pix.bounds));
    bool interlace = format == FMT_GIF_INT;
    // Global table of 256 entries with 8-bit colour resolution; background 255; no aspect.
    uint8_t head[13] = {'G', 'I', 'F', '8', '7', 'a', 0, 0, 0, 0, 0xF7, 0xFF, 0};
    Put_LE16(head + 6, w);
    Put_LE16(head + 8, h);
    uint8_t table[768];
    for (int i = 0; i < 256; ++i) {
        table[3 * i] = colors[i].r;
        table[3 * i + 1] = colors[i].g;
        table[3 * i + 2] = colors[i].b;
    }
    uint8_t desc[9] = {0, 0, 0, 0, 0, 0, 0, 0, uint8_t(interlace ? INTERLACE_FLAG : 0)};
    Put_LE16(desc + 4, w);
    Put_LE16(desc + 6, h);
    // Failures are seen when the buffered bytes reach the store, so a code names the part
    // being written at that moment.
    if (!sink.Write(head, sizeof head)) return GIF_ERR_WRITE_HEADER;
    if (!sink.Write(table, sizeof table)) return GIF_ERR_WRITE_CTABLE;
    if (!sink.Put_Byte(IMAGE)) return GIF_ERR_WRITE_SEPARATOR;
    if (!sink.Write(desc, sizeof desc)) return GIF_ERR_WRITE_DESCRIPTOR;
    if (!sink.Put_Byte(8)) return GIF_ERR_WRITE_CODESIZE;
    a_gif_rows rows(pix, interlace);
    a_gif_code_writer codes(sink);
    Compress(rows, codes);
    if (!codes.Finish() || !sink.Put_Byte(0) || !sink.Put_Byte(TRAILER) || !sink.Flush())
        return GIF_ERR_WRITE_DATA;
    return GIF_OK;
}

int16_t Write_GIF(a_file_format format, const FSSpec &path, const a_8_to_32_mapping colors,
                  const PixMap &pix) {
    g_progproc(PROGRESS_START, PROGRESS_START);
    int16_t err = Write_File_Safely(
        path, [&](a_byte_sink &sink) { return Write_GIF_2(sink, format, colors, pix); });
    g_progproc(PROGRESS_END, PROGRESS_END);
    return err;
}

} // namespace morvel
