/*
 * Converts text between Windows-1252 bytes and UTF-8, one code point at a time. Bytes 0x80..0x9F
 * go through kHigh in both directions, while the other bytes equal their code points. Neither
 * conversion reports an error: undecodable input bytes are passed through, and characters without
 * a byte become a replacement. The line and field functions are built on these conversions, and
 * nothing is kept between calls.
 */
#include "platform/system/cp1252.h"

#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes that have none.
const char32_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example, 0x20AC gives 0xE2 0x82 0xAC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at s[i] (and its code point), 0 when invalid.
std::size_t decodeAt(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { cp = b0; return 1; }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return 0;
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // is invalid and never read past it.
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: 0xC0 0x80 has a valid shape but decodes to 0, below
    // 0x80. Surrogates and values above 0x10FFFF are refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

int toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c && c != 0)
            return 0x80 + k;
    return -1;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            appendUtf8(out, kHigh[b - 0x80] ? kHigh[b - 0x80] : char32_t(b));   // undefined bytes map to C1 controls
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(utf8, i, cp);
        if (len == 0) {   // a stray byte: most likely already single-byte text
            out += utf8[i];
            ++i;
            continue;
        }
        int b = toCp1252(cp);
        // Code points 0x80..0x9F keep their value, so that byte 0x81, which Cp1252ToUtf8 turns
        // into U+0081, comes back as 0x81 and not as the replacement.
        if (b < 0 && cp >= 0x80 && cp < 0xA0)
            b = static_cast<int>(cp);
        out += b < 0 ? replacement : static_cast<char>(b);
        i += len;
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(bytes, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string TextLineToUtf8(std::string_view bytes)
{
    // The line is judged as a whole: a single invalid sequence has all of it decoded as
    // Windows-1252.
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string TruncateUtf8(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return std::string(utf8);
    // The test above guarantees that utf8[end] exists. With the bytes 0xC3 0xA9 and a limit of 1,
    // utf8[1] is a continuation byte, so end drops to 0 and the result is empty.
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return std::string(utf8.substr(0, end));
}

void CopyToField1252(std::string_view utf8, char* field, std::size_t size, bool terminate)
{
    if (size == 0)
        return;
    std::memset(field, 0, size);
    const std::string bytes = Utf8ToCp1252(utf8);
    // The cut is made after conversion, where one character is one byte, so it cannot split a
    // character. Without termination a full field holds no 0 byte, and its reader must know the
    // size.
    const std::size_t room = terminate ? size - 1 : size;
    std::memcpy(field, bytes.data(), bytes.size() < room ? bytes.size() : room);
}

std::string FromField1252(const char* field, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && field[n] != '\0')
        ++n;
    return Cp1252ToUtf8(std::string_view(field, n));
}
