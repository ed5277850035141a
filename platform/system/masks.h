// File masks as the file dialogs and the directory search take them: '*' stands for any run of
// characters, '?' for one, and letters match without regard to case; "*.*" matches every name.
#pragma once

#include <string>

bool MaskMatches(const std::string& mask, const std::string& name);
