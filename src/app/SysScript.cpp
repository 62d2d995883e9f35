/*
 * Turns a text script into a list of timed host events. Script_Parse cuts the text at newlines and
 * gives each line to one a_line_reader, which splits it into words, picks a handler by the first
 * word and appends to the caller's list. Events are stamped with a due time that only a wait moves
 * on, so those between two waits share one time. Handlers return an empty string on success; the
 * first message ends the parse and empties the list.
 */
#include "app/SysScript.h"

#include <charconv>

namespace morvel {

namespace {

// Longest a script may wait in all: about 18 hours, far below the clock's wrap.
constexpr int32_t MAX_WAIT_TICKS = 4000000;

// Counting '\r' as blank lets lines ending in CR LF parse like the others.
bool Is_Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into line, so its text must outlive them. Trailing blanks add no empty word.
std::vector<std::string_view> Split_Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Is_Blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !Is_Blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "12x" fails because p stops before end. On false, value may
// still have changed, as 300 does against a limit of 255.
bool Parse_Int(std::string_view word, int32_t lo, int32_t hi, int32_t &value) {
    const char *end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && p == end && value >= lo && value <= hi;
}

// Latin-1 codes of a UTF-8 text; false at a byte sequence outside that range.
bool Latin1_Of(std::string_view text, std::vector<uint8_t> &codes) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto b0 = uint8_t(text[i]);
        if (b0 < 0x80) {
            codes.push_back(b0);
            continue;
        }
        // Lead bytes C2 and C3 cover exactly the codes 0x80 to 0xFF.
        if (i + 1 >= text.size() || (b0 != 0xC2 && b0 != 0xC3)) return false;
        auto b1 = uint8_t(text[++i]);
        if ((b1 & 0xC0) != 0x80) return false;
        // For C3 A9: 3 << 6 is 0xC0, and with 0x29 it gives 0xE9.
        codes.push_back(uint8_t((b0 & 0x1F) << 6 | (b1 & 0x3F)));
    }
    return true;
}

// Reads one line into events; the message of what is wrong, or empty.
class a_line_reader {
public:
    a_line_reader(std::vector<a_host_event> &events, uint32_t &due) : events_(events), due_(due) {}

    std::string Read(std::string_view line) {
        words_ = Split_Words(line);
        if (words_.empty() || words_[0][0] == '#') return {};
        std::string_view verb = words_[0];
        if (verb == "move") return Pointer(HOST_MOUSE_MOVE);
        if (verb == "press") return Pointer(HOST_MOUSE_DOWN);
        if (verb == "release") return Pointer(HOST_MOUSE_UP);
        if (verb == "key") return Key();
        if (verb == "type") return Type(line);
        if (verb == "wait") return Wait();
        return "unknown event '" + std::string(verb) + "'";
    }

private:
    a_host_event Event(a_host_event_kind kind) const {
        a_host_event e;
        e.kind = kind;
        e.when_ms = due_;
        return e;
    }

    // The words after the first `fixed` ones: each must be one of the modifiers allowed.
    std::string Modifiers(size_t fixed, a_host_event &e, bool allow_right, bool allow_keys) {
        for (size_t i = fixed; i < words_.size(); ++i) {
            // Modifiers may come in any order and may repeat; alt is accepted for a key only.
            std::string_view w = words_[i];
            if (allow_right && w == "right")
                e.button = 2;
            else if (allow_keys && w == "shift")
                e.shift = true;
            else if (allow_keys && w == "ctrl")
                e.ctrl = true;
            else if (allow_keys && w == "alt" && e.kind == HOST_KEY_DOWN)
                e.alt = true;
            else
                return "unexpected '" + std::string(w) + "'";
        }
        return {};
    }

    std::string Pointer(a_host_event_kind kind) {
        a_host_event e = Event(kind);
        int32_t x = 0, y = 0;
        // The count is tested first, so words_[1] and words_[2] exist. The limits are those of
        // int16_t, so the casts below lose nothing.
        if (words_.size() < 3 || !Parse_Int(words_[1], -32768, 32767, x) ||
            !Parse_Int(words_[2], -32768, 32767, y))
            return "expected a position: X Y";
        e.where = Point{int16_t(x), int16_t(y)};
        if (kind != HOST_MOUSE_MOVE) e.button = 1;
        // "right" goes with press and release, shift and ctrl with press and move: "release 10 20
        // shift" is refused with "unexpected 'shift'".
        std::string err = Modifiers(3, e, kind != HOST_MOUSE_MOVE, kind != HOST_MOUSE_UP);
        if (err.empty()) events_.push_back(e);
        return err;
    }

    std::string Key() {
        a_host_event e = Event(HOST_KEY_DOWN);
        int32_t code = 0;
        if (words_.size() < 2 || !Parse_Int(words_[1], 1, 255, code))
            return "expected a key code from 1 to 255";
        e.virtcode = uint8_t(code);
        std::string err = Modifiers(2, e, false, true);
        if (!err.empty()) return err;
        events_.push_back(e);
        // The release repeats the press's time and modifiers, so a script cannot hold a key across
        // a wait.
        e.kind = HOST_KEY_UP;
        events_.push_back(e);
        return {};
    }

    std::string Type(std::string_view line) {
        // Taken from the line and not from the words, to keep the blanks inside the text: "type a
        // b" types both spaces. Only blanks can precede the verb, so the first match is the verb
        // itself.
        size_t at = line.find("type") + 4;
        while (at < line.size() && Is_Blank(line[at])) ++at;
        std::string_view text = line.substr(at);
        while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::vector<uint8_t> codes;
        // The whole text is converted before any event is added.
        if (!Latin1_Of(text, codes)) return "a character outside Latin-1";
        for (uint8_t c : codes) {
            a_host_event e = Event(HOST_TEXT);
            e.charcode = c;
            events_.push_back(e);
        }
        return {};
    }

    std::string Wait() {
        int32_t ticks = 0;
        if (words_.size() != 2 || !Parse_Int(words_[1], 0, MAX_WAIT_TICKS, ticks))
            return "expected a number of ticks from 0 to " + std::to_string(MAX_WAIT_TICKS);
        // Compared by subtraction, so the sum cannot overflow: after 3999990 ticks a wait of 10
        // passes and one of 11 is refused.
        if (ticks > MAX_WAIT_TICKS - waited_)
            return "the waits add up to more than " + std::to_string(MAX_WAIT_TICKS) + " ticks";
        waited_ += ticks;
        // A tick is 16 ms, so "wait 10" moves the due time on by 160.
        due_ += uint32_t(ticks) * 16;
        return {};
    }

    std::vector<a_host_event> &events_;
    uint32_t &due_;
    // Summed over the whole script, since one reader serves all its lines.
    int32_t waited_ = 0; // ticks
    std::vector<std::string_view> words_;
};

} // namespace

bool Script_Parse(std::string_view text, uint32_t start_ms, std::vector<a_host_event> &events,
                  a_script_error &err) {
    events.clear();
    uint32_t due = start_ms;
    a_line_reader reader(events, due);
    int32_t line_no = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack its newline.
        if (end == std::string_view::npos) end = text.size();
        ++line_no;
        std::string message = reader.Read(text.substr(at, end - at));
        if (!message.empty()) {
            err = a_script_error{line_no, message};
            events.clear();
            return false;
        }
        // A newline at the very end starts no further line, and an empty text succeeds with no
        // events.
        at = end + 1;
    }
    return true;
}

} // namespace morvel
