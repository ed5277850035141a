/*
 * Derives the system language and its three-letter Windows name from the process environment.
 * ProcessLocale picks the locale string and LanguagePart cuts out the language; the table then
 * maps language and country to a name, which GetLocaleInfoA copies out.
 */
#include "platform/system/locale.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Windows' abbreviated names: a language's usual name, then its country variants.
struct LanguageName {
    const char* language;   // ISO 639-1
    const char* country;    // ISO 3166, "" for the language's usual name
    const char* name;
};
const LanguageName kNames[] = {
    {"fr", "", "FRA"}, {"fr", "BE", "FRB"}, {"fr", "CA", "FRC"}, {"fr", "CH", "FRS"},
    {"fr", "LU", "FRL"},
    {"en", "", "ENU"}, {"en", "GB", "ENG"}, {"en", "AU", "ENA"}, {"en", "CA", "ENC"},
    {"en", "IE", "ENI"}, {"en", "NZ", "ENZ"},
    {"de", "", "DEU"}, {"de", "AT", "DEA"}, {"de", "CH", "DES"}, {"de", "LU", "DEL"},
    {"nl", "", "NLD"}, {"nl", "BE", "NLB"},
    {"es", "", "ESP"}, {"es", "MX", "ESM"},
    {"it", "", "ITA"}, {"it", "CH", "ITS"},
    {"pt", "", "PTG"}, {"pt", "BR", "PTB"},
    {"da", "", "DAN"}, {"sv", "", "SVE"}, {"fi", "", "FIN"}, {"pl", "", "PLK"},
    {"cs", "", "CSY"}, {"hu", "", "HUN"}, {"el", "", "ELL"}, {"tr", "", "TRK"},
    {"ru", "", "RUS"}, {"ja", "", "JPN"}, {"zh", "", "CHS"}, {"ko", "", "KOR"},
};

// The first set of LC_ALL, LC_MESSAGES and LANG.
std::string_view ProcessLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

// language[_COUNTRY][.codeset][@modifier]
std::string_view LanguagePart(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}

} // namespace

std::string SystemLanguage()
{
    const std::string_view language = LanguagePart(ProcessLocale());
    // Names such as "C" and "POSIX", or no locale at all, fail the two-letter test and give
    // English.
    if (language.size() != 2 || language == "C")
        return "en";
    return std::string(language);
}

std::string AbbreviatedLanguageName()
{
    const std::string_view locale = ProcessLocale();
    const std::string_view language = LanguagePart(locale);
    std::string_view country;
    // The '_' must directly follow the language, so one inside a modifier is ignored. In
    // "fr_BE.UTF-8" it is at 2 and the '.' at 5, so 5 - 2 - 1 = 2 letters, "BE".
    if (const auto bar = locale.find('_'); bar != std::string_view::npos && bar == language.size())
        country = locale.substr(bar + 1, locale.find_first_of(".@", bar) - bar - 1);
    const char* found = nullptr;
    for (const LanguageName& entry : kNames) {
        if (language != entry.language)
            continue;
        // The usual name is only a fallback: "fr_BE" takes FRA and then FRB, while an unlisted
        // country keeps FRA.
        if (!*entry.country && !found)
            found = entry.name;
        if (country == entry.country)
            found = entry.name;
    }
    return found ? found : "ENU";
}

int GetLocaleInfoA(LCID, LCTYPE type, char* buffer, int size)
{
    if (type != LOCALE_SABBREVLANGNAME)
        return 0;
    const std::string name = AbbreviatedLanguageName();
    const int needed = static_cast<int>(name.size()) + 1;
    // A size of 0 asks for the space needed, including the NUL: 4 for "FRB". A buffer of 3 gets 0
    // and is left untouched.
    if (size == 0)
        return needed;
    if (!buffer || size < needed)
        return 0;
    std::memcpy(buffer, name.c_str(), static_cast<std::size_t>(needed));
    return needed;
}
