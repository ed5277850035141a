// Windows-1252 <-> UTF-8, and fixed single-byte text fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 code become `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');
bool IsValidUtf8(std::string_view bytes);
// A line read from a text file: kept when valid UTF-8, else decoded as Windows-1252.
std::string TextLineToUtf8(std::string_view bytes);
// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string TruncateUtf8(std::string_view utf8, std::size_t maxBytes);

// Copies UTF-8 text into a field of `size` bytes as Windows-1252, zero-filled; with
// `terminate` the last byte is always 0, so at most size - 1 characters are stored.
void CopyToField1252(std::string_view utf8, char* field, std::size_t size, bool terminate = true);
// Reads a Windows-1252 field up to its first 0 byte (or its end) as UTF-8.
std::string FromField1252(const char* field, std::size_t size);
