/*
 * Exchanges pictures with other X11 programs through the CLIPBOARD selection. Put_Bitmap keeps a
 * copy in held_ and claims the selection; the data itself moves only when another program asks, so
 * Serve has to be called regularly to answer with a BMP or PNG made from that copy. Get_Bitmap
 * goes the other way: it asks the owner what it offers, fetches one format and turns it into a
 * bitmap. The conversion functions need no connection and check their input themselves.
 */
#include "host/sdl/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace morvel {

namespace {

constexpr size_t FILE_HEADER = 14, INFO_HEADER = 40;
constexpr uint32_t MAX_SIDE = 4092;        // the widest picture the program reads
constexpr uint64_t MAX_PIXELS = 16u << 20; // what a pasted picture may hold
constexpr size_t MAX_TRANSFER = 64u << 20; // the most bytes taken from another program
constexpr auto REPLY_WAIT = std::chrono::milliseconds(2000); // for another program's answer

// Joining single bytes makes the result independent of the machine's byte order and of p's
// alignment. The caller must have checked that four bytes are there.
uint32_t LE32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Bitmap rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, and (120 +
// 31) / 32 * 4 = 16 bytes.
size_t Row_Bytes(uint32_t width, uint32_t bits) {
    return (size_t(width) * bits + 31) / 32 * 4;
}

// The layout of an uncompressed 8-bit bottom-up bitmap, as this program writes them.
struct a_dib8 {
    uint32_t width = 0, height = 0, ncolors = 0;
    // Both pointers look into the bytes given to Parse_Dib8, which must outlive this struct.
    const uint8_t *colors = nullptr; // blue, green, red, unused
    const uint8_t *rows = nullptr;   // bottom row first
};

bool Parse_Dib8(std::span<const uint8_t> dib, a_dib8 &d) {
    if (dib.size() < INFO_HEADER || LE32(&dib[0]) != INFO_HEADER) return false;
    // Read as signed, since a negative height marks a bitmap stored top row first, which the test
    // below refuses.
    auto w = int32_t(LE32(&dib[4])), h = int32_t(LE32(&dib[8]));
    uint32_t bits = dib[14] | dib[15] << 8, compression = LE32(&dib[16]);
    uint32_t used = LE32(&dib[32]);
    if (w <= 0 || h <= 0 || uint32_t(w) > MAX_SIDE || uint32_t(h) > MAX_SIDE || bits != 8 ||
        compression != 0 || used > 256)
        return false;
    d.width = uint32_t(w);
    d.height = uint32_t(h);
    // A count of 0 stands for the full table of 256 entries.
    d.ncolors = used == 0 ? 256 : used;
    size_t table = INFO_HEADER + 4 * size_t(d.ncolors);
    // Both sides are bounded by now, so the product stays below 17 million and cannot overflow.
    if (dib.size() < table + Row_Bytes(d.width, 8) * d.height) return false;
    d.colors = &dib[INFO_HEADER];
    d.rows = &dib[table];
    return true;
}

} // namespace

bool Bmp_File_To_Dib(std::span<const uint8_t> file, std::vector<uint8_t> &dib) {
    if (file.size() < FILE_HEADER + INFO_HEADER || file[0] != 'B' || file[1] != 'M' ||
        LE32(&file[FILE_HEADER]) != INFO_HEADER)
        return false;
    // In a bitmap without its file header the pixels follow the colour table.
    uint32_t bits = file[FILE_HEADER + 14] | file[FILE_HEADER + 15] << 8;
    uint32_t used = LE32(&file[FILE_HEADER + 32]);
    // Up to 8 bits a pixel, a count of 0 means a full table. For 8 bits that puts the pixels at 14
    // + 40 + 4 * 256 = 1078. Any other offset is refused, because the bare bitmap has no field to
    // say where its pixels start; an offset of 0 is taken as not given.
    uint64_t colors = bits > 8 ? used : used != 0 ? used : 1u << bits;
    uint32_t offset = LE32(&file[10]);
    if (offset != 0 && offset != FILE_HEADER + INFO_HEADER + 4 * colors) return false;
    dib.assign(file.begin() + FILE_HEADER, file.end());
    return true;
}

std::vector<uint8_t> Dib_To_Bmp_File(std::span<const uint8_t> dib) {
    std::vector<uint8_t> file(FILE_HEADER, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(FILE_HEADER + dib.size()));
    uint32_t colors = 0;
    if (dib.size() >= INFO_HEADER) {
        uint32_t bits = dib[14] | dib[15] << 8, used = LE32(&dib[32]);
        if (bits <= 8) colors = used != 0 ? used : 1u << bits;
    }
    // The same sum that Bmp_File_To_Dib checks, so a picture of up to 8 bits a pixel written here
    // is accepted there.
    Put32(file, 10, uint32_t(FILE_HEADER + INFO_HEADER + 4 * colors));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

bool Png_To_Dib(std::span<const uint8_t> png, std::vector<uint8_t> &dib) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // Only the PNG's header has been read so far, so an oversized picture is turned away before
    // memory is taken for its pixels.
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE ||
        image.height > MAX_SIDE || uint64_t(image.width) * image.height > MAX_PIXELS) {
        // Between the beginning and the finish of a read libpng holds state of its own, which an
        // early return must free.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGR;
    const uint32_t w = image.width, h = image.height;
    const size_t row = Row_Bytes(w, 24);
    // The zeros also serve as the header fields not set below, such as no compression, and as the
    // padding at the end of each row.
    dib.assign(INFO_HEADER + row * h, 0);
    Put32(dib, 0, INFO_HEADER);
    Put32(dib, 4, w);
    Put32(dib, 8, h);
    dib[12] = 1;
    dib[14] = 24;
    // A negative stride stores the bottom row first, as a bitmap does.
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, &dib[INFO_HEADER], -png_int_32(row), nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool Dib8_To_Png(std::span<const uint8_t> dib, std::vector<uint8_t> &png) {
    a_dib8 d;
    if (!Parse_Dib8(dib, d)) return false;
    std::vector<uint8_t> colormap(3 * size_t(d.ncolors));
    // The bitmap's entries are blue, green, red and an unused byte, the PNG's are red, green,
    // blue: red (c = 0) comes from byte 2, blue (c = 2) from byte 0.
    for (uint32_t i = 0; i < d.ncolors; ++i)
        for (int c = 0; c < 3; ++c) colormap[3 * i + size_t(c)] = d.colors[4 * i + 2 - size_t(c)];
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = d.width;
    image.height = d.height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = d.ncolors;
    // A negative stride: the bottom row comes first, as a bitmap stores it.
    const auto stride = -png_int_32(Row_Bytes(d.width, 8));
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out the size; the second one writes into a buffer of
    // that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, d.rows, stride, colormap.data()))
        return false;
    png.resize(size);
    return png_image_write_to_memory(&image, png.data(), &size, 0, d.rows, stride,
                                     colormap.data()) != 0;
}

// ---- The selection --------------------------------------------------------------------------

struct X11Clipboard::a_x11 {
    Display *dpy = nullptr;
    // The same window owns the selection when a picture is put and receives the data when one is
    // fetched.
    Window win = 0;
    Atom clipboard = 0, targets = 0, bmp = 0, png = 0, incr = 0, property = 0;

    // Waits for an event of type for the window; false when none came in time.
    bool Wait(int type, XEvent &ev) {
        auto until = std::chrono::steady_clock::now() + REPLY_WAIT;
        for (;;) {
            // Only the wanted type is taken from the queue, so another program's request arriving
            // meanwhile stays there for Serve.
            if (XCheckTypedWindowEvent(dpy, win, type, &ev)) return true;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            // Sleeps at most 20 ms at a time, so the queue is looked at again even if the socket
            // shows nothing new.
            poll(&fd, 1, int(std::min<long>(left.count(), 20)));
        }
    }
    // Takes the property's value off the window; false when it holds none.
    bool Take_Property(std::vector<uint8_t> &out, Atom &type) {
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy, win, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type,
                               &format, &n, &after, &data) != Success)
            return false;
        // Xlib returns 32-bit items as longs, whatever their size: where a long has 8 bytes, three
        // atoms take 24. Offered relies on this when it steps by sizeof(Atom).
        size_t unit = format == 32 ? sizeof(long) : size_t(format / 8);
        if (data) out.assign(data, data + n * unit);
        if (data) XFree(data);
        return type != None;
    }
    // The selection converted to target, read whole (in pieces when it is large).
    bool Convert(Atom target, std::vector<uint8_t> &out) {
        // Asks the owner to store its data in property on this window and to send SelectionNotify
        // when done; a property of None there means it refused.
        XConvertSelection(dpy, clipboard, target, property, win, CurrentTime);
        XEvent ev;
        if (!Wait(SelectionNotify, ev) || ev.xselection.property == None) return false;
        Atom type = None;
        if (!Take_Property(out, type)) return false;
        if (type != incr) return true;
        out.clear();
        for (;;) {
            if (!Wait(PropertyNotify, ev)) return false;
            if (ev.xproperty.atom != property || ev.xproperty.state != PropertyNewValue) continue;
            std::vector<uint8_t> piece;
            if (!Take_Property(piece, type)) return false;
            if (piece.empty()) return true;
            if (out.size() + piece.size() > MAX_TRANSFER) return false;
            out.insert(out.end(), piece.begin(), piece.end());
        }
    }
    // The formats the clipboard's owner offers.
    std::vector<Atom> Offered() {
        std::vector<uint8_t> list;
        std::vector<Atom> out;
        if (!Convert(targets, list)) return out;
        for (size_t at = 0; at + sizeof(Atom) <= list.size(); at += sizeof(Atom)) {
            Atom atom = 0;
            std::memcpy(&atom, &list[at], sizeof atom);
            out.push_back(atom);
        }
        return out;
    }
    size_t Max_Property_Bytes() {
        // Both limits come in units of four bytes, and 0 from the first means the server has no
        // extended requests. A limit of 65535 units gives 262140 - 256 = 261884 bytes, the 256
        // leaving room for the request's own fields.
        long units = XExtendedMaxRequestSize(dpy);
        if (units == 0) units = XMaxRequestSize(dpy);
        return size_t(units) * 4 - 256;
    }
    void Answer(const XSelectionRequestEvent &req, const std::vector<uint8_t> &held) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = dpy;
        reply.requestor = req.requestor;
        reply.selection = req.selection;
        reply.target = req.target;
        reply.time = req.time;
        // None tells the requestor it was refused, and stays unless data is stored below. The
        // reply goes out either way, so the other program is not left waiting.
        reply.property = None;
        // Old-style requestors name no property; the convention is then to use the target's name
        // for it.
        Atom prop = req.property == None ? req.target : req.property;
        std::vector<uint8_t> bytes;
        if (req.target == targets) {
            Atom offered[3] = {targets, bmp, png};
            XChangeProperty(dpy, req.requestor, prop, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(offered), 3);
            reply.property = prop;
        } else if (!held.empty() && (req.target == bmp || req.target == png)) {
            if (req.target == bmp) bytes = Dib_To_Bmp_File(held);
            // Dib8_To_Png takes only 8-bit bitmaps, so another kind held here can go out as BMP
            // but not as PNG.
            bool ok = req.target == bmp || Dib8_To_Png(held, bytes);
            // The data goes into the property with a single request, so a picture over the limit
            // is refused.
            if (ok && bytes.size() <= Max_Property_Bytes()) {
                XChangeProperty(dpy, req.requestor, prop, req.target, 8, PropModeReplace,
                                bytes.data(), int(bytes.size()));
                reply.property = prop;
            }
        }
        XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
        XFlush(dpy);
    }
};

X11Clipboard::~X11Clipboard() {
    Close();
}

bool X11Clipboard::Connect() {
    // A failed attempt is remembered too: without a display, later calls return at once until
    // Close clears tried_.
    if (tried_) return x_ != nullptr;
    tried_ = true;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    x_ = new a_x11;
    x_->dpy = dpy;
    x_->win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    // Selection events come without being asked for, property changes do not.
    XSelectInput(dpy, x_->win, PropertyChangeMask);
    x_->clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    x_->targets = XInternAtom(dpy, "TARGETS", False);
    x_->bmp = XInternAtom(dpy, "image/bmp", False);
    x_->png = XInternAtom(dpy, "image/png", False);
    x_->incr = XInternAtom(dpy, "INCR", False);
    x_->property = XInternAtom(dpy, "MORVEL_PICTURE", False);
    return true;
}

void X11Clipboard::Close() {
    if (x_) {
        XDestroyWindow(x_->dpy, x_->win);
        XCloseDisplay(x_->dpy);
        delete x_;
        x_ = nullptr;
    }
    // Lets a later Put_Bitmap or Get_Bitmap connect afresh.
    tried_ = false;
    held_.clear();
}

bool X11Clipboard::Put_Bitmap(std::span<const uint8_t> dib) {
    held_.assign(dib.begin(), dib.end());
    if (!Connect()) return true; // the program's own clipboard
    XSetSelectionOwner(x_->dpy, x_->clipboard, x_->win, CurrentTime);
    XFlush(x_->dpy);
    // XSetSelectionOwner does not report whether it worked, so the owner is read back from the
    // server.
    if (XGetSelectionOwner(x_->dpy, x_->clipboard) == x_->win) return true;
    held_.clear();
    return false;
}

bool X11Clipboard::Get_Bitmap(std::vector<uint8_t> &dib) {
    // While this program is the owner the copy is returned directly: a request to itself would
    // wait for an answer that only Serve gives.
    if (!Connect() || XGetSelectionOwner(x_->dpy, x_->clipboard) == x_->win) {
        if (held_.empty()) return false;
        dib = held_;
        return true;
    }
    // Someone else owns the selection, or nobody does, so the held copy is out of date even if the
    // notice has not been read yet.
    held_.clear();
    if (XGetSelectionOwner(x_->dpy, x_->clipboard) == None) return false;
    std::vector<Atom> offered = x_->Offered();
    auto offers = [&](Atom a) {
        return std::find(offered.begin(), offered.end(), a) != offered.end();
    };
    std::vector<uint8_t> bytes;
    // A bitmap keeps the program's own colours exactly; a PNG picture is read whatever it holds.
    if (offers(x_->bmp) && x_->Convert(x_->bmp, bytes) && Bmp_File_To_Dib(bytes, dib)) return true;
    // Also reached when a BMP was offered but could not be fetched or had a layout Bmp_File_To_Dib
    // refuses.
    if (offers(x_->png) && x_->Convert(x_->png, bytes)) return Png_To_Dib(bytes, dib);
    return false;
}

void X11Clipboard::Serve() {
    if (!x_) return;
    // XNextEvent would block on an empty queue, so it is called only while XPending reports
    // events. Other types are read and dropped, which keeps them from piling up.
    while (XPending(x_->dpy)) {
        XEvent ev;
        XNextEvent(x_->dpy, &ev);
        if (ev.type == SelectionRequest)
            x_->Answer(ev.xselectionrequest, held_);
        else if (ev.type == SelectionClear)
            held_.clear();
    }
}

// The one instance is made on first use and closes its connection when the program exits normally.
X11Clipboard &Desktop_Clipboard() {
    static X11Clipboard clipboard;
    return clipboard;
}

} // namespace morvel
