// ScriptId: the scrambled [Application] ID of an install script and its checksum. The installer
// reads them and the media builder writes them, both through this unit.
#pragma once

#include <cstdint>
#include <string>

// The scrambled text back into text: groups of four hexadecimal digits (the last may be
// shorter), each divided by the next key byte. Throws EConvertError for a group that is not
// hexadecimal.
std::string DecodeScriptValue(const std::string& Text);
// The scrambled form of Text, which DecodeScriptValue turns back into it.
std::string EncodeScriptValue(const std::string& Text);
// The checksum that the script's ID must equal, from the bytes and lengths of the application's
// name, title and copyright line (as the script holds them). Never 0.
std::int32_t ScriptChecksum(const std::string& Name, const std::string& Title,
                            const std::string& Copyright);
