// The engine reaches the window only through this interface. The game installs its own host at
// start-up; tools and tests install theirs. Methods that a host does not need keep their quiet
// defaults.
#pragma once

#include <string>

class HoteMoteur {
public:
    virtual ~HoteMoteur() = default;

    // Modal "Erreur" box with the stop icon; returns when closed. Default: standard error.
    virtual void afficher_erreur(const std::string& texte);
    // Lets the window handle its pending events (may set arret or change the position).
    virtual void pomper_messages() {}
};

// The host in force; a console host until another is installed.
HoteMoteur& hote();
// Installs h (nullptr restores the console host). The caller keeps ownership.
void installer_hote(HoteMoteur* h);
