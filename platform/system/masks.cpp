/*
 * Compares a name with a wildcard mask by walking both strings together, recursing at a star to
 * try the places where the rest of the mask could go on.
 */
#include "platform/system/masks.h"

#include "platform/system/text.h"

namespace {

bool matchFrom(const char* m, const char* n)
{
    for (; *m; ++m, ++n) {
        if (*m == '*') {
            while (m[1] == '*')
                ++m;
            // The star first takes nothing, then one character more each time, up to the end of
            // the name.
            for (const char* k = n;; ++k) {
                if (matchFrom(m + 1, k))
                    return true;
                if (!*k)
                    return false;
            }
        }
        if (!*n)
            return false;
        if (*m != '?' && AsciiLower(*m) != AsciiLower(*n))
            return false;
    }
    return *n == '\0';
}

} // namespace

bool MaskMatches(const std::string& mask, const std::string& name)
{
    if (mask == "*.*" || mask == "*")
        return true;
    return matchFrom(mask.c_str(), name.c_str());
}
