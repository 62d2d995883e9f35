/*
 * Keeps a document's print settings and chosen printer, and carries the settings in a fixed-size
 * trailer. The printer lives in two handles owned by a_print_info: Print_Set_Printer fills them,
 * Print_Get_Printer copies their contents out and Dispose_Setup releases them. Print_Options_Write
 * and Print_Options_Read_2 share one byte layout, so an offset changed in one must change in the
 * other.
 */
#include "print/KivoPrin.h"

#include "resources/SysMem.h"
#include "resources/TextUtils.h"

#include <cstring>

namespace morvel {

namespace {

constexpr uint8_t SIGNATURE[4] = {'A', 'R', 'T', 'K'};
// The BMP file header's total size: where the trailer starts.
constexpr size_t SIZE_FIELD = 2;

// Eight bytes in the order left, top, right, bottom. The casts keep the bits of negative
// coordinates: -1 is stored as 0xFFFF and Get_Rect turns it back into -1.
void Put_Rect(uint8_t *p, const Rect &r) {
    Put_LE16(p, uint16_t(r.left));
    Put_LE16(p + 2, uint16_t(r.top));
    Put_LE16(p + 4, uint16_t(r.right));
    Put_LE16(p + 6, uint16_t(r.bottom));
}
Rect Get_Rect(const uint8_t *p) {
    return Rect{int16_t(Get_LE16(p)), int16_t(Get_LE16(p + 2)), int16_t(Get_LE16(p + 4)),
                int16_t(Get_LE16(p + 6))};
}
void Put_Ratio(uint8_t *p, a_ratio r) {
    Put_LE16(p, uint16_t(r.num));
    Put_LE16(p + 2, uint16_t(r.den));
}
a_ratio Get_Ratio(const uint8_t *p) {
    return a_ratio{int16_t(Get_LE16(p)), int16_t(Get_LE16(p + 2))};
}
// Both parts are signed, so a stored 40000 reads as -25536 and is refused, just as a zero
// denominator is.
bool Is_Ratio(a_ratio r) {
    return r.num > 0 && r.den > 0;
}

constexpr int16_t HOST_NAMES = 601, CREDIT_ITEM = 2;

// An empty name still asks for a handle, because Print_Get_Printer takes a null one to mean that
// no printer is chosen.
Handle Handle_Of(const void *data, size_t size) {
    Handle h = New_Handle(int32_t(size));
    if (h && size) std::memcpy(Handle_Lock(h), data, size), Handle_Unlock(h);
    return h;
}

} // namespace

void Set_Default_PrintOptions(a_print_option &options) {
    options = a_print_option{};
    GetIndString(options.caption, sizeof options.caption, HOST_NAMES, CREDIT_ITEM);
    options.color_ribbon = true;
}

// Overwrites the handles without releasing them, so a record that still owns a printer needs
// Dispose_Setup first.
void Print_Info_Init(a_print_info &info) {
    info = a_print_info{};
    Set_Default_PrintOptions(info.print_options);
}

void Null_Setup(a_print_info &info) {
    info.printer_mode = nullptr;
    info.printer_name = nullptr;
}

void Dispose_Setup(a_print_info &info) {
    Dispose_Handle(info.printer_mode);
    Dispose_Handle(info.printer_name);
    Null_Setup(info);
}

// The handles: the printer's name as its bytes, and its paper as the mode.
bool Print_Get_Printer(const a_print_info &info, std::string &name, HostPaper &paper) {
    if (!info.printer_name || !info.printer_mode) return false;
    size_t size = size_t(Handle_GetSize(info.printer_name));
    name.clear();
    if (size > 0) name.assign(static_cast<const char *>(Handle_Lock(info.printer_name)), size);
    Handle_Unlock(info.printer_name);
    // Copies sizeof paper bytes whatever the handle's size, so the mode must hold a whole
    // HostPaper, as Print_Set_Printer stores it.
    std::memcpy(&paper, Handle_Lock(info.printer_mode), sizeof paper);
    Handle_Unlock(info.printer_mode);
    return true;
}

void Print_Set_Printer(a_print_info &info, const std::string &name, const HostPaper &paper) {
    Dispose_Setup(info);
    info.printer_name = Handle_Of(name.data(), name.size());
    info.printer_mode = Handle_Of(&paper, sizeof paper);
}

bool Get_Default_Printer(a_print_info &info) {
    if (!g_host_print) return false;
    for (const HostPrinter &p : g_host_print->Printers()) {
        HostPaper paper;
        // The paper is asked for before the old handles are replaced, so a printer that does not
        // answer leaves info as it was.
        if (p.is_default && g_host_print->Paper(p.name, paper)) {
            Print_Set_Printer(info, p.name, paper);
            return true;
        }
    }
    return false;
}

void Print_Options_Write(const a_print_info &info, const a_canvas_spec &canv,
                         uint8_t out[PRINT_TRAILER_BYTES]) {
    std::memset(out, 0, PRINT_TRAILER_BYTES);
    std::memcpy(out, SIGNATURE, 4);
    Put_LE16(out + 4, uint16_t(canv.canvas_cat));
    Put_LE16(out + 6, uint16_t(canv.canvas_id));
    Put_LE16(out + 8, uint16_t(info.print_options.border));
    // All 256 bytes go out, since a full caption has no zero byte to stop at.
    std::memcpy(out + 10, info.print_options.caption, 256);
    out[266] = info.print_options.color_ribbon;
    Put_Rect(out + 267, info.paper_bounds);
    Put_Rect(out + 275, info.print_bounds);
    out[283] = info.scaling.use_72;
    Put_Ratio(out + 284, info.scaling.ratio_72);
    Put_Ratio(out + 288, info.scaling.ratio_fit);
    // 292 to 299: the printer handles, meaningless outside the run.
}

bool Print_Options_Read_2(a_byte_source &src, a_print_info &info, a_canvas_spec &canv) {
    uint8_t head[SIZE_FIELD + 4];
    uint8_t t[PRINT_TRAILER_BYTES];
    if (!src.Read(head, sizeof head)) return false;
    uint32_t at = Get_LE32(head + SIZE_FIELD);
    // The offset counts from the start of the file and six bytes are already read, so a total size
    // of 1000 skips 994. The first test keeps that subtraction from wrapping below zero.
    if (at < sizeof head || !src.Skip(at - sizeof head) || !src.Read(t, sizeof t)) return false;
    if (std::memcmp(t, SIGNATURE, 4) != 0) return false;
    a_print_scaling scaling{t[283] != 0, Get_Ratio(t + 284), Get_Ratio(t + 288)};
    if (!Is_Ratio(scaling.ratio_72) || !Is_Ratio(scaling.ratio_fit)) return false;

    // Nothing is stored in canv or info until every check has passed, which is what leaves both
    // unchanged on failure.
    canv = a_canvas_spec{int16_t(Get_LE16(t + 4)), int16_t(Get_LE16(t + 6))};
    info.print_options.border = int16_t(Get_LE16(t + 8));
    std::memcpy(info.print_options.caption, t + 10, 256);
    info.print_options.color_ribbon = t[266] != 0;
    info.paper_bounds = Get_Rect(t + 267);
    info.print_bounds = Get_Rect(t + 275);
    info.scaling = scaling;
    return true;
}

bool Print_Options_Read(const FSSpec &path, a_print_info &info, a_canvas_spec &canv) {
    a_file_source src(path);
    return src.Is_Open() && Print_Options_Read_2(src, info, canv);
}

} // namespace morvel
