#include "platform/system/shelllink.h"

#include <string_view>

#include "platform/system/cp1252.h"
#include "platform/system/files.h"

namespace {

// Format notes: all numbers are little-endian; the header is 76 bytes; the link-info block's
// offsets count from its own first byte; each string-data entry is a 16-bit count of UTF-16
// code units followed by the units, without a terminator; the extra data ends with a 32-bit 0.
enum LinkFlags : std::uint32_t {
    HasLinkInfo = 0x2,
    HasName = 0x4,
    HasWorkingDir = 0x10,
    HasArguments = 0x20,
    HasIconLocation = 0x40,
    IsUnicode = 0x80,
};
constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr std::uint8_t kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kLinkInfoHeaderSize = 0x1C;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x1;
constexpr std::uint32_t kDriveFixed = 3;
constexpr std::uint32_t kVolumeIdSize = 0x11;   // 16 bytes of fields and an empty label

void Put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// UTF-8 to UTF-16 code units; a byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

void PutString(std::string& out, std::string_view text)
{
    std::u16string units = Utf16(text);
    if (units.size() > 0xFFFF)
        units.resize(0xFFFF);
    Put16(out, static_cast<std::uint32_t>(units.size()));
    for (char16_t u : units)
        Put16(out, u);
}

// The target as a local path on a fixed drive, in the system's ANSI code page.
std::string LinkInfo(const std::string& path)
{
    const std::string local = Utf8ToCp1252(path);
    const std::uint32_t volumeAt = kLinkInfoHeaderSize;
    const std::uint32_t localAt = volumeAt + kVolumeIdSize;
    const std::uint32_t suffixAt = localAt + static_cast<std::uint32_t>(local.size()) + 1;
    const std::uint32_t size = suffixAt + 1;
    std::string out;
    Put32(out, size);
    Put32(out, kLinkInfoHeaderSize);
    Put32(out, kVolumeIdAndLocalBasePath);
    Put32(out, volumeAt);
    Put32(out, localAt);
    Put32(out, 0);   // no network location
    Put32(out, suffixAt);
    Put32(out, kVolumeIdSize);
    Put32(out, kDriveFixed);
    Put32(out, 0);     // serial number
    Put32(out, 0x10);  // the label follows the four fields
    out += '\0';       // empty label
    out += local;
    out += '\0';
    out += '\0';       // empty common path suffix
    return out;
}

} // namespace

std::string TShellLink::Bytes() const
{
    std::uint32_t flags = IsUnicode;
    if (!path_.empty())
        flags |= HasLinkInfo;
    if (!description_.empty())
        flags |= HasName;
    if (!workingDirectory_.empty())
        flags |= HasWorkingDir;
    if (!arguments_.empty())
        flags |= HasArguments;
    if (!iconFile_.empty())
        flags |= HasIconLocation;

    std::string out;
    Put32(out, kHeaderSize);
    out.append(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid);
    Put32(out, flags);
    Put32(out, 0);                   // file attributes
    out.append(24, '\0');            // creation, access and write times
    Put32(out, 0);                   // file size
    Put32(out, static_cast<std::uint32_t>(iconIndex_));
    Put32(out, static_cast<std::uint32_t>(showCmd_));
    out.append(12, '\0');            // hot key and reserved fields

    if (flags & HasLinkInfo)
        out += LinkInfo(path_);
    if (flags & HasName)
        PutString(out, description_);
    if (flags & HasWorkingDir)
        PutString(out, workingDirectory_);
    if (flags & HasArguments)
        PutString(out, arguments_);
    if (flags & HasIconLocation)
        PutString(out, iconFile_);
    Put32(out, 0);                   // end of the extra data
    return out;
}

bool TShellLink::Save(const std::string& file) const
{
    const std::string bytes = Bytes();
    return ReplaceFileContents(file, bytes.data(), bytes.size());
}
