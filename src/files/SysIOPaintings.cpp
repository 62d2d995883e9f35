/*
 * Lists the paintings of a folder and makes their thumbnails one at a time, so the list can be
 * shown before a picture has been read. List_Paintings fills in path, label and time, leaving each
 * thumb null. Make_Thumbnail later reads one file and keeps only a scaled copy, which the caller
 * must dispose. Labels are held in Latin-1, so a path is built from the file name, not from its
 * label.
 */
#include "files/SysIOPaintings.h"

#include "files/KivoForm.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "paint/DocReaders.h"
#include "paint/KivoDoc.h"

#include <sys/stat.h>

#include <algorithm>

namespace morvel {

namespace {

constexpr OSType HISTORY_TYPE = Make_OSType("HIST");

bool Is_Painting(const FSSpec &file) {
    OSType type;
    File_Type(file, type);
    return type == HISTORY_TYPE || Picture_Reader(type) != nullptr;
}

std::string Label_Of(const FSSpec &file) {
    char name[256];
    Path_To_Name(file, name);
    std::string label = name;
    label.resize(label.size() - 4); // the suffix, which made it a painting
    return Utf8_To_Latin1(label);
}

// The picture scaled into the thumbnail box, keeping its shape.
PixMap Scaled(const PixMap &pix) {
    const Rect &b = pix.bounds;
    int32_t w = Rect_Width(b), h = Rect_Height(b);
    // Width is fitted first, then height if that is still too tall: 640 x 480 gives 160 x 120,
    // over 106, so it becomes 141 x 106.
    int32_t tw = THUMB_WIDTH, th = THUMB_WIDTH * h / w;
    if (th > THUMB_HEIGHT) th = THUMB_HEIGHT, tw = THUMB_HEIGHT * w / h;
    // Pictures smaller than the box are not blown up.
    if (w <= tw && h <= th) tw = w, th = h;
    // A very long, thin picture can round to 0 on one side; at least one pixel is kept.
    Rect tb{0, 0, int16_t(std::max<int32_t>(tw, 1)), int16_t(std::max<int32_t>(th, 1))};
    PixMap thumb = New_PixMap(tb, 8, nullptr);
    if (!Is_Null_PixMap(thumb)) Pix_To_Pix(pix, thumb, b, tb, 0, nullptr);
    return thumb;
}

} // namespace

std::vector<a_painting> List_Paintings(const FSSpec &folder) {
    std::vector<a_painting> list;
    Enumerate_Local_Files(0, Make_OSType("????"), folder, [&](const FSSpec &file) {
        struct stat st;
        // stat must succeed before st is read; a folder whose name ends in a painting's suffix is
        // dropped here.
        if (!Is_Painting(file) || ::stat(file.name, &st) != 0 || !S_ISREG(st.st_mode)) return;
        list.push_back(a_painting{file, Label_Of(file), int64_t(st.st_mtime)});
    });
    std::sort(list.begin(), list.end(), [](const a_painting &a, const a_painting &b) {
        if (a.modified != b.modified) return a.modified > b.modified;
        // One side is made a std::string so that the characters are compared, not the pointers.
        return std::string(a.path.name) < b.path.name;
    });
    return list;
}

// The preview a history document keeps of its picture, in the main palette's colours.
void Make_History_Thumbnail(a_painting &p) {
    Point full;
    PixMap preview;
    if (!History_Read_Preview(p.path, full, preview)) return;
    p.thumb = Scaled(preview);
    Dispose_PixMap(preview);
}

void Make_Thumbnail(a_painting &p) {
    // Set before reading, so the open screen's idle step does not try an unreadable file again and
    // again.
    p.made = true;
    OSType type;
    File_Type(p.path, type);
    if (type == HISTORY_TYPE) return Make_History_Thumbnail(p);
    a_picture_reader reader = Picture_Reader(type);
    a_picture_scan_rec scan;
    a_file_format format;
    if (!reader || reader(p.path, scan, format) != 0) return;
    // Its colours as the main palette shows them.
    a_8_to_8_mapping remap;
    Calc_Remap(scan.ctable, remap);
    PixMap8_To_8(scan.pixmap, remap);
    p.thumb = Scaled(scan.pixmap);
    Dispose_PixMap(scan.pixmap);
}

std::string Latin1_To_Utf8(const std::string &s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // 0xE9 becomes 0xC3 0xA9: the top two bits go in the first byte, the low six in the
            // second.
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8_To_Latin1(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // Lead bytes up to 0xC3 reach no further than 0xFF; a longer sequence gives a single '?'.
        bool latin1 = len == 2 && c <= 0xC3 && i + 1 < s.size();
        out += latin1 ? char((c & 0x03) << 6 | (s[i + 1] & 0x3F)) : '?';
        i += len - 1;
    }
    return out;
}

} // namespace morvel
