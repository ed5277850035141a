// Comparing names without regard to letter case. Only ASCII letters fold: names in the
// program's data and in archives are compared byte for byte beyond them.
#pragma once

#include <string_view>

char AsciiLower(char c);
bool SameText(std::string_view a, std::string_view b);
// Windows-style list order: without regard to case, then by bytes; -1, 0 or 1.
int CompareText(std::string_view a, std::string_view b);
