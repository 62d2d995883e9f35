/*
 * Turns a source file into token lines and checks the numbers in them. Read_Text_Lines loads the
 * bytes, cuts them at newlines and tokenizes each piece, tagging it with its place; Parse_Int and
 * the Expect_ functions then work on those lines and report errors at that place. Errors leave
 * through Fail, which throws, so code after a failed check never runs.
 */
#include "SourceText.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace morvel::mvpack {

void Fail(const a_place &at, const std::string &what) {
    std::string where = at.file;
    if (at.line > 0) where += ":" + std::to_string(at.line);
    throw a_pack_error(where + ": " + what);
}

std::vector<uint8_t> Read_File_Bytes(const std::string &path, const a_place &referrer) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(referrer, "cannot read \"" + path + "\"");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) Fail(referrer, "cannot read \"" + path + "\"");
    return bytes;
}

namespace {

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Counting \r as a blank lets files with CRLF line ends read the same as those with LF.
bool Is_Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the quoted string starting at text[i] == '"'; i ends just past the closing quote.
a_token Quoted_Token(const std::string &text, size_t &i, const a_place &at) {
    a_token tok{"", true};
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            ++i;
            return tok;
        }
        if (c != '\\') {
            tok.text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape; leaving the loop reports the
        // string as unterminated.
        if (++i == text.size()) break;
        switch (text[i]) {
        case '\\':
            tok.text += '\\';
            break;
        case '"':
            tok.text += '"';
            break;
        case 'n':
            tok.text += '\n';
            break;
        case 'r':
            tok.text += '\r';
            break;
        case 't':
            tok.text += '\t';
            break;
        case 'x': {
            // A digit past the end of the line counts as -1, so a cut-off \x4 fails instead of
            // reading beyond the text. With \x41 the digits 4 and 1 give 4 * 16 + 1 = 65, the
            // letter A.
            int hi = i + 1 < text.size() ? Hex_Digit(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? Hex_Digit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) Fail(at, "\\x needs two hexadecimal digits");
            tok.text += char(hi * 16 + lo);
            // Moves onto the second digit; the loop's own ++i then steps past it.
            i += 2;
            break;
        }
        default:
            Fail(at, std::string("unknown escape \\") + text[i]);
        }
    }
    Fail(at, "unterminated string");
}

std::vector<a_token> Tokenize(const std::string &text, const a_place &at) {
    std::vector<a_token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        if (Is_Blank(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            break;
        } else if (text[i] == '"') {
            tokens.push_back(Quoted_Token(text, i, at));
            if (i < text.size() && !Is_Blank(text[i])) Fail(at, "a blank must follow a string");
        } else {
            // A # is tested only where a token starts, so STR# stays one word, while "a #b" gives
            // just the token a.
            size_t start = i;
            while (i < text.size() && !Is_Blank(text[i])) {
                if (text[i] == '"') Fail(at, "a quote inside a word");
                ++i;
            }
            tokens.push_back(a_token{text.substr(start, i - start), false});
        }
    }
    return tokens;
}

} // namespace

std::vector<a_line> Read_Text_Lines(const std::string &path, const a_place &referrer) {
    std::vector<uint8_t> bytes = Read_File_Bytes(path, referrer);
    std::vector<a_line> lines;
    std::string text;
    int number = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = i;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        text.assign(reinterpret_cast<const char *>(bytes.data()) + i, end - i);
        // The number goes up for blank and comment lines too, so messages match what an editor
        // shows even though those lines are dropped.
        a_place at{path, ++number};
        if (text.find('\0') != std::string::npos) Fail(at, "a NUL byte in a text source");
        std::vector<a_token> tokens = Tokenize(text, at);
        if (!tokens.empty()) lines.push_back(a_line{at, std::move(tokens)});
        // Steps over the newline. A last line without one ends at bytes.size(), so i passes the
        // end and the loop stops; a final newline adds no extra line.
        i = end + 1;
    }
    return lines;
}

int32_t Parse_Int(const a_line &line, size_t index, const char *what, int32_t min, int32_t max) {
    if (index >= line.tokens.size()) Fail(line.at, std::string("missing ") + what);
    const a_token &tok = line.tokens[index];
    const char *s = tok.text.c_str();
    bool negative = *s == '-';
    // The sign comes off before the base is chosen, so -0x10 is read as hexadecimal and gives -16.
    if (*s == '-' || *s == '+') ++s;
    int base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // strtoll would skip leading spaces, take a second sign and stop quietly at a bad character,
    // so the digits are checked first. This rejects quoted numbers, a lone "-" or "0x", "--5" and
    // "12a".
    bool digits_only = !tok.quoted && *s;
    for (const char *p = s; *p && digits_only; ++p)
        digits_only = base == 16 ? Hex_Digit(*p) >= 0 : (*p >= '0' && *p <= '9');
    if (!digits_only) Fail(line.at, std::string(what) + ": \"" + tok.text + "\" is not a number");
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long v = std::strtoll(s, nullptr, base);
    if (negative) v = -v;
    if (errno == ERANGE || v < min || v > max)
        Fail(line.at, std::string(what) + ": " + tok.text + " is outside " + std::to_string(min) +
                          " .. " + std::to_string(max));
    return int32_t(v);
}

void Expect_Tokens(const a_line &line, size_t n, const char *shape) {
    if (line.tokens.size() != n)
        Fail(line.at, "expected " + std::string(shape) + " (" + std::to_string(n) +
                          " items), found " + std::to_string(line.tokens.size()));
}

void Expect_Item_Number(const a_line &line, int32_t expected) {
    // The full 32-bit range lets a wrong number such as 0 or -1 reach the message about item order
    // below, not a range error.
    int32_t n = Parse_Int(line, 0, "item number", INT32_MIN, INT32_MAX);
    if (n != expected)
        Fail(line.at, "item " + std::to_string(n) + " where item " + std::to_string(expected) +
                          " comes next (items are numbered 1, 2, 3 ... in order)");
}

} // namespace morvel::mvpack
