/*
 * Runs a built tool through the shell and gathers its output to the end before taking the exit
 * status; -1 stands for a pipe that did not open or an abnormal end.
 */
#include "support_dama.h"

#include <sys/wait.h>

#include <cstdio>

Sortie dama(const std::string& arguments) { return outil("dama", arguments); }

Sortie outil(const std::string& nom, const std::string& arguments)
{
    const std::string commande = std::string("'") + TAVELIN_TOOLS_DIR + "/" + nom + "' " + arguments + " 2>&1";
    Sortie s{{}, -1};
    FILE* f = popen(commande.c_str(), "r");
    if (!f)
        return s;
    char tampon[4096];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
        s.texte.append(tampon, n);
    const int r = pclose(f);
    s.statut = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    return s;
}
