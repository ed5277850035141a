#include "installer/ScriptId.h"

#include <array>
#include <cstdio>

#include "platform/forms/classes.h"

namespace {

// Non-zero; no byte so large that a character code times it leaves four hexadecimal digits.
constexpr std::array<std::uint8_t, 31> kKeyBytes = {
    41, 7, 113, 29, 89, 3, 151, 61, 17, 107, 53, 193, 11, 73, 131, 37,
    97, 23, 167, 47, 5, 139, 67, 19, 181, 43, 101, 13, 59, 157, 31,
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// FNV-1a over one field and its length, so that moving bytes between fields changes the sum.
std::uint32_t MixField(std::uint32_t Hash, const std::string& Field)
{
    for (unsigned char c : Field)
        Hash = (Hash ^ c) * 16777619u;
    const std::uint32_t length = static_cast<std::uint32_t>(Field.size());
    for (int shift = 0; shift < 32; shift += 8)
        Hash = (Hash ^ ((length >> shift) & 0xFF)) * 16777619u;
    return Hash;
}

} // namespace

std::string DecodeScriptValue(const std::string& Text)
{
    std::string out;
    std::size_t key = 0;
    // Groups start at every fourth character while the start is not the last character.
    for (std::size_t start = 0; start + 1 < Text.size(); start += 4) {
        std::uint32_t group = 0;
        for (std::size_t i = start; i < start + 4 && i < Text.size(); ++i) {
            const int digit = HexDigit(Text[i]);
            if (digit < 0)
                throw EConvertError("'" + Text.substr(start, 4) + "' n'est pas une valeur entière correcte");
            group = group * 16 + static_cast<std::uint32_t>(digit);
        }
        out += static_cast<char>((group / kKeyBytes[key++ % kKeyBytes.size()]) & 0xFF);
    }
    return out;
}

std::string EncodeScriptValue(const std::string& Text)
{
    std::string out;
    std::size_t key = 0;
    for (unsigned char c : Text) {
        char group[8];
        std::snprintf(group, sizeof group, "%04X",
                      static_cast<unsigned>(c) * kKeyBytes[key++ % kKeyBytes.size()]);
        out += group;
    }
    return out;
}

std::int32_t ScriptChecksum(const std::string& Name, const std::string& Title,
                            const std::string& Copyright)
{
    std::uint32_t hash = 2166136261u;
    for (const std::string* field : {&Name, &Title, &Copyright})
        hash = MixField(hash, *field);
    // Decimal text of a positive 31-bit number, so the ID reads back as an integer.
    const std::int32_t id = static_cast<std::int32_t>(hash & 0x7FFFFFFF);
    return id == 0 ? 1 : id;
}
