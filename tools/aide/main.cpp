// Writes one help file of the program folder, a folder of HTML pages, from its readable source in
// data/aide/.
//
// Source notes: the first lines are "key: value" settings ("langue", "titre", "sommaire"), up to
// a blank line. Text before the first "## " heading is the contents page's introduction; each
// "## Heading {#name}" starts the page "name.html", listed on the contents page in its order.
// Paragraphs are separated by blank lines, "- " starts a list item, "1. " (any number) an item of a
// numbered list, "### " a sub-heading,
// "**text**" is bold, "[text](#name)" links to a page, "{{damier}}" draws the board with its
// square numbers and "{{depart}}" the starting position.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/outil.h"

namespace {

struct Page {
    std::string nom;
    std::string titre;
    std::vector<std::string> lignes;
};

struct Source {
    std::map<std::string, std::string> reglages;
    std::vector<std::string> introduction;
    std::vector<Page> pages;
};

bool lire_source(const std::string& chemin, Source& source, std::string& erreur)
{
    std::ifstream f(chemin);
    if (!f) {
        erreur = "cannot read " + chemin;
        return false;
    }
    std::string ligne;
    int numero = 0;
    bool en_tete = true;
    while (std::getline(f, ligne)) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (en_tete) {
            if (ligne.empty()) {
                en_tete = false;
                continue;
            }
            const auto deux_points = ligne.find(": ");
            if (deux_points == std::string::npos) {
                erreur = chemin + ":" + std::to_string(numero) + ": expected \"key: value\"";
                return false;
            }
            source.reglages[ligne.substr(0, deux_points)] = ligne.substr(deux_points + 2);
            continue;
        }
        if (ligne.rfind("## ", 0) == 0) {
            const auto ancre = ligne.find(" {#");
            if (ancre == std::string::npos || ligne.back() != '}') {
                erreur = chemin + ":" + std::to_string(numero) + ": a page heading needs its {#name}";
                return false;
            }
            source.pages.push_back({ligne.substr(ancre + 3, ligne.size() - ancre - 4), ligne.substr(3, ancre - 3), {}});
            continue;
        }
        (source.pages.empty() ? source.introduction : source.pages.back().lignes).push_back(ligne);
    }
    for (const char* cle : {"langue", "titre", "sommaire"})
        if (!source.reglages.count(cle)) {
            erreur = chemin + ": the setting \"" + cle + "\" is missing";
            return false;
        }
    return true;
}

// Every link names a page of the same source.
bool verifier_liens(const std::string& chemin, const Source& source, std::string& erreur)
{
    std::vector<std::string> noms;
    for (const Page& p : source.pages)
        noms.push_back(p.nom);
    auto verifier = [&](const std::vector<std::string>& lignes) {
        for (const std::string& ligne : lignes)
            for (auto i = ligne.find("](#"); i != std::string::npos; i = ligne.find("](#", i + 1)) {
                const auto fin = ligne.find(')', i);
                const std::string nom = ligne.substr(i + 3, fin == std::string::npos ? 0 : fin - i - 3);
                if (std::find(noms.begin(), noms.end(), nom) == noms.end()) {
                    erreur = chemin + ": a link to the missing page \"" + nom + "\"";
                    return false;
                }
            }
        return true;
    };
    if (!verifier(source.introduction))
        return false;
    for (const Page& p : source.pages)
        if (!verifier(p.lignes))
            return false;
    return true;
}

std::string echapper(const std::string& texte)
{
    std::string sortie;
    for (char c : texte) {
        switch (c) {
        case '&': sortie += "&amp;"; break;
        case '<': sortie += "&lt;"; break;
        case '>': sortie += "&gt;"; break;
        case '"': sortie += "&quot;"; break;
        default: sortie += c;
        }
    }
    return sortie;
}

// Bold and links inside one paragraph, the rest escaped.
std::string en_ligne(const std::string& texte)
{
    std::string sortie;
    bool gras = false;
    for (std::size_t i = 0; i < texte.size();) {
        if (texte.compare(i, 2, "**") == 0) {
            sortie += gras ? "</b>" : "<b>";
            gras = !gras;
            i += 2;
            continue;
        }
        if (texte[i] == '[') {
            const auto fin_texte = texte.find("](#", i);
            const auto fin_lien = fin_texte == std::string::npos ? fin_texte : texte.find(')', fin_texte);
            if (fin_lien != std::string::npos) {
                const std::string nom = texte.substr(fin_texte + 3, fin_lien - fin_texte - 3);
                sortie += "<a href=\"" + echapper(nom) + ".html\">" + en_ligne(texte.substr(i + 1, fin_texte - i - 1)) + "</a>";
                i = fin_lien + 1;
                continue;
            }
        }
        sortie += echapper(std::string(1, texte[i]));
        ++i;
    }
    if (gras)
        sortie += "</b>";
    return sortie;
}

// The board as the program shows it: dark squares where row + column is even, numbered 1 to 32
// from the top left, four to a row; black men start on 1 to 12, white men on 21 to 32.
std::string damier(bool position_depart)
{
    // The padding gives the rows the height of the cells' width: the pages' browser sizes rows
    // by their text alone; the pieces take a larger font and less padding.
    const std::string taille = position_depart ? "+4" : "+1";
    std::string sortie = std::string("<table cellspacing=\"0\" cellpadding=\"") + (position_depart ? "3" : "10") +
                         "\" border=\"1\" style=\"border-color:#4a2e12\">\n";
    for (int rangee = 0; rangee < 8; ++rangee) {
        sortie += "<tr>";
        for (int colonne = 0; colonne < 8; ++colonne) {
            const bool sombre = (rangee + colonne) % 2 == 0;
            sortie += std::string("<td nowrap width=\"40\" align=\"center\" valign=\"middle\" bgcolor=\"") +
                      (sombre ? "#8b5a2b" : "#f0d9b5") + "\"><font size=\"" + taille + "\"";
            const int numero = 4 * rangee + colonne / 2 + 1;
            if (!sombre || (position_depart && numero > 12 && numero < 21))
                sortie += ">&nbsp;";
            else if (position_depart && numero <= 12)
                sortie += " color=\"#101010\">&#9679;";
            else if (position_depart && numero >= 21)
                sortie += " color=\"#fafafa\">&#9679;";
            else
                sortie += " color=\"#f5e6c8\">" + std::string(numero < 10 ? "0" : "") + std::to_string(numero);
            sortie += "</font></td>";
        }
        sortie += "</tr>\n";
    }
    return sortie + "</table>\n";
}

// The length of a numbered item's mark ("12. "), or 0 when the line does not start with one.
std::size_t numero_article(const std::string& ligne)
{
    std::size_t i = 0;
    while (i < ligne.size() && i < 3 && ligne[i] >= '0' && ligne[i] <= '9')
        ++i;
    return i > 0 && ligne.compare(i, 2, ". ") == 0 ? i + 2 : 0;
}

// Paragraphs, lists, sub-headings and board pictures of a run of source lines.
std::string corps(const std::vector<std::string>& lignes)
{
    std::string sortie;
    std::string paragraphe;
    const char* liste = nullptr;   // "ul" or "ol" while a list is open
    auto clore_paragraphe = [&] {
        if (!paragraphe.empty())
            sortie += "<p>" + en_ligne(paragraphe) + "</p>\n";
        paragraphe.clear();
    };
    auto clore_liste = [&] {
        if (liste)
            sortie += std::string("</") + liste + ">\n";
        liste = nullptr;
    };
    auto article = [&](const char* sorte, const std::string& texte) {
        clore_paragraphe();
        if (liste && std::string(liste) != sorte)
            clore_liste();
        if (!liste)
            sortie += std::string("<") + sorte + ">\n";
        liste = sorte;
        sortie += "<li>" + en_ligne(texte) + "</li>\n";
    };
    for (const std::string& ligne : lignes) {
        if (ligne.empty()) {
            clore_paragraphe();
            clore_liste();
        } else if (ligne == "{{damier}}" || ligne == "{{depart}}") {
            clore_paragraphe();
            clore_liste();
            sortie += damier(ligne == "{{depart}}");
        } else if (ligne.rfind("### ", 0) == 0) {
            clore_paragraphe();
            clore_liste();
            sortie += "<h3>" + en_ligne(ligne.substr(4)) + "</h3>\n";
        } else if (ligne.rfind("- ", 0) == 0) {
            article("ul", ligne.substr(2));
        } else if (const std::size_t point = numero_article(ligne)) {
            article("ol", ligne.substr(point));
        } else if (liste && ligne.rfind("  ", 0) == 0) {
            // A list item carried on the next line.
            sortie.insert(sortie.size() - 6, " " + en_ligne(ligne.substr(2)));
        } else {
            clore_liste();   // a plain line ends a list
            paragraphe += (paragraphe.empty() ? "" : " ") + ligne;
        }
    }
    clore_paragraphe();
    clore_liste();
    return sortie;
}

std::string page_html(const Source& source, const std::string& titre, const std::string& contenu)
{
    return "<!DOCTYPE html>\n<html lang=\"" + source.reglages.at("langue") + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           echapper(titre) + "</title>\n</head>\n<body>\n" + contenu + "</body>\n</html>\n";
}

bool ecrire(const std::filesystem::path& chemin, const std::string& texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
    return outil::ecriture(static_cast<bool>(f.flush()), "aide", chemin.string());
}

bool ecrire_aide(const Source& source, const std::filesystem::path& dossier)
{
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);
    for (const auto& entree : std::filesystem::directory_iterator(dossier, erreur))
        if (entree.path().extension() == ".html")
            std::filesystem::remove(entree.path(), erreur);

    const std::string& titre = source.reglages.at("titre");
    std::string sommaire = "<h1>" + echapper(titre) + "</h1>\n" + corps(source.introduction) + "<ul>\n";
    for (const Page& p : source.pages)
        sommaire += "<li><a href=\"" + p.nom + ".html\">" + en_ligne(p.titre) + "</a></li>\n";
    sommaire += "</ul>\n";
    if (!ecrire(dossier / "index.html", page_html(source, titre, sommaire)))
        return false;

    for (std::size_t i = 0; i < source.pages.size(); ++i) {
        const Page& p = source.pages[i];
        // The links between pages are marked so that the viewer's search passes over them.
        std::string pied = "<!--nav--><hr>\n<p><a href=\"index.html\">" + echapper(source.reglages.at("sommaire")) + "</a>";
        if (i + 1 < source.pages.size())
            pied += " &nbsp;|&nbsp; <a href=\"" + source.pages[i + 1].nom + ".html\">" + en_ligne(source.pages[i + 1].titre) +
                    " &#8594;</a>";
        pied += "</p><!--/nav-->\n";
        const std::string contenu = "<h2>" + en_ligne(p.titre) + "</h2>\n" + corps(p.lignes) + pied;
        if (!ecrire(dossier / (p.nom + ".html"), page_html(source, p.titre, contenu)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!outil::arguments(argc, 2, "aide SOURCE FOLDER"))
        return 2;
    Source source;
    std::string erreur;
    if (!lire_source(argv[1], source, erreur) || !verifier_liens(argv[1], source, erreur)) {
        std::fprintf(stderr, "aide: %s\n", erreur.c_str());
        return 1;
    }
    return ecrire_aide(source, argv[2]) ? 0 : 1;
}
