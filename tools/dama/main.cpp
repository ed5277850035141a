/*
 * Runs the subcommand named by argv[1] and returns its result as the exit status; the names come
 * from static Commande objects that have filled the map before main starts.
 */
#include "commande.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Entree {
    const char* usage;
    Commande::Execution executer;
};

std::map<std::string, Entree>& registre()
{
    // Built on first use, so a Commande in any source file can register during static
    // initialisation, whatever order the files are initialised in.
    static std::map<std::string, Entree> commandes;
    return commandes;
}

int usage()
{
    std::fprintf(stderr, "usage: dama COMMAND ...\n");
    for (const auto& [nom, entree] : registre())
        std::fprintf(stderr, "  dama %s %s\n", nom.c_str(), entree.usage);
    return 2;
}

} // namespace

Commande::Commande(const char* nom, const char* usage, Execution executer)
{
    registre()[nom] = Entree{usage, executer};
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const auto trouvee = registre().find(argv[1]);
    if (trouvee == registre().end())
        return usage();
    // With nothing after the name both pointers are equal and the subcommand gets an empty list.
    return trouvee->second.executer(Arguments(argv + 2, argv + argc));
}
