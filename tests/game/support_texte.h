// Games played with legal moves only (the first move the generator lists, or a chosen one), the
// shown names of squares, and writing and reading text files through the scripted dialogs.
#pragma once

#include "support_partie.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/coups.h"

namespace essai {

// Square of a shown name ("23" is square 22).
inline int case_montree(const std::string& nom)
{
    for (int s = 1; s <= 32; ++s)
        if (nom == noms_cases[s])
            return s;
    ADD_FAILURE() << "no square is shown " << nom;
    return 0;
}

class PartieLegale : public PartieEnCours {
protected:
    // Plays move i of the side to move's legal moves (by the generator's order) as the move
    // entry records it; false when the side has no move.
    bool jouer_legal(int i = 0)
    {
        const int n = compter_coups(trait);
        if (n == 0)
            return false;
        const Coup c = listes_coups[1][i % n];
        jouer_avec_prises(c.depart, c.arrivee, std::vector<int>(c.prises, c.prises + c.nb_prises));
        return true;
    }

    void jouer_avec_prises(int depart, int arrivee, const std::vector<int>& pris)
    {
        damier[arrivee] = piece_promue(damier[depart], arrivee);
        damier[depart] = vide;
        for (int s : pris)
            damier[s] = vide;
        compter_pieces();
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
        trait = trait == 0 ? 1 : 0;
        trait_dernier_coup = trait;
        ++coup_courant;
        dernier_coup = coup_courant;
        case_depart = static_cast<std::uint8_t>(depart);
        case_arrivee = static_cast<std::uint8_t>(arrivee);
        nb_prises = static_cast<std::uint8_t>(pris.size());
        memoriser_position();
        afficher_coup(f, case_arrivee);
    }

    // n half-moves, move k choosing the (k * 7)-th legal move so that captures and kings come.
    int jouer_partie_legale(int n)
    {
        int joues = 0;
        while (joues < n && jouer_legal(joues * 7))
            ++joues;
        return joues;
    }

    static std::string dossier_textes()
    {
        const std::string d = (dossier_programme() / "Textes").string();
        fs::create_directories(d);
        return d;
    }

    static std::string fichier_texte(const std::string& nom)
    {
        const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
        return dossier_textes() + "/" + t->name() + "-" + nom;
    }

    std::string exporter(const std::string& nom)
    {
        const std::string chemin = fichier_texte(nom);
        ScriptDialogues::PushFile(chemin);
        f->Crerunfichiertexte1->OnClick();
        return lire(chemin);
    }

    void importer(const std::string& nom, const std::string& octets)
    {
        const std::string chemin = fichier_texte(nom);
        ecrire_octets(chemin, octets);
        ScriptDialogues::PushFile(chemin);
        f->Ouvrirunfichiertexte1->OnClick();
    }

    struct Etat {
        std::vector<std::string> liste;
        int coup, dernier, camp;
        std::string blancs, noirs;
        std::string plateau;
        bool operator==(const Etat&) const = default;
    };
    Etat etat() const
    {
        return {lignes_liste(f->ListBox1), coup_courant, dernier_coup, trait, f->Nom_blanc->Caption(),
                f->Nom_noir->Caption(), std::string(reinterpret_cast<const char*>(damier_affiche), 33)};
    }
};

} // namespace essai
