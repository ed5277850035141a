// The system locale in the classic shape, answered from the process locale (LC_ALL, then
// LC_MESSAGES, then LANG; "C", "POSIX" or none is US English).
#pragma once

#include <string>

using LCID = unsigned long;
using LCTYPE = unsigned long;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCTYPE LOCALE_SABBREVLANGNAME = 0x0003;

// The abbreviated language name: two letters of the language and one of the country in
// capitals ("FRA" France, "FRB" Belgium, "ENU" United States, "DEU" Germany ...), copied into
// buffer with its NUL. Returns the characters written with the NUL; 0 for another LCTYPE or a
// buffer too small. With size 0, the size needed.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* buffer, int size);

// The same name as a string ("ENU" when the locale is unknown).
std::string AbbreviatedLanguageName();

// The locale's language as two small letters ("fr", "nl" ...); "en" for "C", "POSIX" or none.
std::string SystemLanguage();
