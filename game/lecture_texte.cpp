// Reading games from text. The functions follow the reading: the text made uniform, its lines
// and the lines that separate games, the games found, the players' names, the squares, the
// half-moves and the numbered moves.
//
// Format notes. A game is a header line "white-black" (a result may follow the black name), then
// numbered moves "1.22-18 10-14", each "." starting the reading of a white and a black half-move;
// the number before it is not read. Games are separated by a line that is empty, holds blanks
// only or holds one character. A file that begins with "[" has tag lines ([White "..."]) before
// each game's moves, and its games are found by their first move "1." at the start of a line.
// Comments {...} and variations (...) between moves are passed over.
#include "game/lecture_texte.h"

#include <algorithm>

#include "engine/damier.h"
#include "platform/system/cp1252.h"

const char cases_algebriques[33][3] = {
    "0",  "B8", "D8", "F8", "H8", "A7", "C7", "E7", "G7", "B6", "D6", "F6", "H6", "A5", "C5", "E5", "G5",
    "B4", "D4", "F4", "H4", "A3", "C3", "E3", "G3", "B2", "D2", "F2", "H2", "A1", "C1", "E1", "G1"};

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr std::size_t rien = std::string_view::npos;
constexpr std::size_t max_caracteres_nom = 19;
constexpr std::size_t caracteres_lus_nom = 20;

// A stretch of the text; reading past its end gives '\0', so no read leaves it.
class Texte {
public:
    explicit Texte(std::string_view t) : t_(t) {}
    char operator[](std::size_t i) const { return i < t_.size() ? t_[i] : '\0'; }
    bool fini(std::size_t i) const { return i >= t_.size(); }
    std::size_t taille() const { return t_.size(); }
    Texte partie(std::size_t debut, std::size_t fin) const { return Texte(t_.substr(debut, fin - debut)); }
    std::string_view vue(std::size_t debut, std::size_t n) const { return t_.substr(std::min(debut, t_.size()), n); }

private:
    std::string_view t_;
};

bool chiffre(char c) { return c >= '0' && c <= '9'; }
bool blanc(char c) { return c == ' ' || c == '\t'; }

// ---- lines ------------------------------------------------------------------------------------

std::size_t fin_ligne(const Texte& t, std::size_t p)
{
    while (!t.fini(p) && t[p] != CR)
        ++p;
    return p;
}

std::size_t ligne_suivante(const Texte& t, std::size_t p)
{
    p = fin_ligne(t, p);
    if (!t.fini(p))
        ++p;
    if (t[p] == LF)
        ++p;
    return p;
}

// A line that separates games: empty, blanks only, or one character.
bool ligne_separatrice(const Texte& t, std::size_t p)
{
    const std::size_t fin = fin_ligne(t, p);
    if (fin - p <= 1)
        return true;
    for (std::size_t i = p; i < fin; ++i)
        if (!blanc(t[i]))
            return false;
    return true;
}

// ---- games ------------------------------------------------------------------------------------

struct Etendue {
    std::size_t debut, fin;
};

// The game beginning at or after the line start p, up to its first separating line.
std::size_t premiere_ligne_de_partie(const Texte& t, std::size_t p)
{
    while (!t.fini(p) && ligne_separatrice(t, p))
        p = ligne_suivante(t, p);
    return t.fini(p) ? rien : p;
}

std::size_t fin_de_partie(const Texte& t, std::size_t p)
{
    while (!t.fini(p) && !ligne_separatrice(t, p))
        p = ligne_suivante(t, p);
    return p;
}

bool avec_etiquettes(const Texte& t) { return t[0] == '['; }

// "1." standing at the start of a line (after position 3): where a tagged game's moves begin.
bool debut_coups_etiquetes(const Texte& t, std::size_t p)
{
    return p > 3 && t[p - 1] == LF && t[p] == '1' && t[p + 1] == '.';
}

std::vector<Etendue> etendues_parties(const Texte& t)
{
    std::vector<Etendue> r;
    if (avec_etiquettes(t)) {
        for (std::size_t p = 4; !t.fini(p); ++p)
            if (debut_coups_etiquetes(t, p)) {
                const std::size_t fin = fin_de_partie(t, p);
                r.push_back({p, fin});
                p = std::max(p, fin);   // the next game's moves come after this one's
            }
        return r;
    }
    for (std::size_t p = premiere_ligne_de_partie(t, 0); p != rien;) {
        const std::size_t fin = fin_de_partie(t, p);
        r.push_back({p, fin});
        p = premiere_ligne_de_partie(t, fin);
    }
    return r;
}

// ---- names ------------------------------------------------------------------------------------

bool debut_premier_coup(const Texte& t, std::size_t p) { return t[p] == '1' && t[p + 1] == '.'; }

std::string sans_blancs_autour(std::string_view s)
{
    std::size_t d = 0, f = s.size();
    while (d < f && blanc(s[d]))
        ++d;
    while (f > d && blanc(s[f - 1]))
        --f;
    return std::string(s.substr(d, f - d));
}

// The first 19 characters of a UTF-8 name.
std::string nom_coupe(std::string_view s)
{
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++caracteres > max_caracteres_nom)
            return std::string(s.substr(0, i));
    return std::string(s);
}

// A name from p: up to "-", CR or the first move "1.", at most 20 characters read; sets p where
// the reading stopped.
std::string_view lire_nom_brut(const Texte& t, std::size_t& p)
{
    const std::size_t debut = p;
    std::size_t caracteres = 0;
    while (!t.fini(p) && t[p] != '-' && t[p] != CR && !debut_premier_coup(t, p)) {
        if ((static_cast<unsigned char>(t[p]) & 0xC0) != 0x80 && ++caracteres > caracteres_lus_nom)
            break;
        ++p;
    }
    return t.vue(debut, p - debut);
}

// A header "white-black": the black name runs to the next "-", so a result written after it
// ("Tavelin  2-0") leaves its first digits behind; they go.
NomsPartie noms_en_tete(const Texte& t)
{
    NomsPartie n;
    std::size_t p = 0;
    const std::string_view blancs = lire_nom_brut(t, p);
    if (debut_premier_coup(t, p))
        return n;   // the game begins with its moves: no names
    n.blancs = nom_coupe(sans_blancs_autour(blancs));
    std::size_t q = p > 0 ? p - 1 : 0;
    while (!t.fini(q) && t[q] != '-' && t[q] != ']' && !debut_premier_coup(t, q))
        ++q;
    if (t.fini(q) || debut_premier_coup(t, q))
        return n;
    ++q;
    std::string_view noirs = lire_nom_brut(t, q);
    if (t[q] == '-' && chiffre(t[q + 1])) {
        std::size_t f = noirs.size();
        while (f > 0 && chiffre(noirs[f - 1]))
            --f;
        if (f < noirs.size() && f > 0 && blanc(noirs[f - 1]))
            noirs = noirs.substr(0, f);
    }
    n.noirs = nom_coupe(sans_blancs_autour(noirs));
    return n;
}

// The value of tag [nom "value"] in the tag lines between debut and fin; empty without one.
std::string valeur_etiquette(const Texte& t, std::size_t debut, std::size_t fin, std::string_view nom)
{
    for (std::size_t p = debut; p < fin; p = ligne_suivante(t, p)) {
        if (t[p] != '[' || t.vue(p + 1, nom.size()) != nom)
            continue;
        std::size_t q = p + 1 + nom.size();
        while (q < fin && blanc(t[q]))
            ++q;
        if (t[q] != '"')
            continue;
        const std::size_t v = ++q;
        while (q < fin && t[q] != '"' && t[q] != CR)
            ++q;
        return nom_coupe(sans_blancs_autour(t.vue(v, q - v)));
    }
    return {};
}

NomsPartie noms_etiquettes(const Texte& t, std::size_t debut, std::size_t fin)
{
    return {valeur_etiquette(t, debut, fin, "White"), valeur_etiquette(t, debut, fin, "Black")};
}

// ---- squares ----------------------------------------------------------------------------------

bool lettre_case(char c) { return c >= 'A' && c <= 'H'; }

// Two characters that may name a square: two digits, a letter and a digit, or a blank and a
// lone digit (" 9").
bool forme_case(const Texte& t, std::size_t p)
{
    if (!chiffre(t[p + 1]))
        return false;
    return chiffre(t[p]) || lettre_case(t[p]) || (t[p] == ' ' && !chiffre(t[p + 2]));
}

// Where the two characters of a square begin at p, past blanks; a lone digit is read with the
// blank before it ("22-18  9-13").
std::size_t debut_case(const Texte& t, std::size_t p)
{
    while (blanc(t[p]) && !forme_case(t, p))
        ++p;
    if (p > 0 && t[p - 1] == ' ' && chiffre(t[p]) && !chiffre(t[p + 1]))
        --p;
    return p;
}

int case_dans(const char (&table)[33][3], char c0, char c1)
{
    for (int s = 1; s <= 32; ++s)
        if (table[s][0] == c0 && table[s][1] == c1)
            return s;
    return 0;
}

// ---- half-moves -------------------------------------------------------------------------------

struct DemiCoupLu {
    std::int32_t de = 0, a = 0;
    std::size_t fin = 0;   // just after the to-square
};

// From-square, one separator, to-square; a capture may name its landings in a chain of alike
// marks ("x" in either notation, "-" in algebraic only), the last being the to-square. Both
// squares are read as shown names; when one is not, both as algebraic names.
DemiCoupLu lire_demi_coup(const Texte& t, std::size_t p)
{
    DemiCoupLu r;
    const std::size_t s = debut_case(t, p);
    const char marque = t[s + 2];
    std::size_t arrivee = s + 3;
    r.fin = s + 5;
    const bool algebrique = lettre_case(t[s]);
    if (marque == 'x' || (marque == '-' && algebrique))
        while (t[r.fin] == marque && forme_case(t, r.fin + 1)) {
            arrivee = r.fin + 1;
            r.fin += 3;
        }
    const auto zero_pour_blanc = [](char c) { return c == ' ' ? '0' : c; };
    r.de = case_dans(noms_cases, zero_pour_blanc(t[s]), t[s + 1]);
    r.a = case_dans(noms_cases, zero_pour_blanc(t[arrivee]), t[arrivee + 1]);
    if (r.de == 0 || r.a == 0) {
        r.de = case_dans(cases_algebriques, t[s], t[s + 1]);
        r.a = case_dans(cases_algebriques, t[arrivee], t[arrivee + 1]);
    }
    return r;
}

// ---- numbered moves ---------------------------------------------------------------------------

// Past a comment {...} or a variation (...) that begins at p (variations nest); p itself when
// none begins there.
std::size_t apres_commentaire(const Texte& t, std::size_t p)
{
    if (t[p] == '{') {
        while (!t.fini(p) && t[p] != '}')
            ++p;
        return t.fini(p) ? p : p + 1;
    }
    if (t[p] != '(')
        return p;
    int profondeur = 0;
    for (; !t.fini(p); ++p) {
        if (t[p] == '{')
            p = apres_commentaire(t, p) - 1;
        else if (t[p] == '(')
            ++profondeur;
        else if (t[p] == ')' && --profondeur == 0)
            return p + 1;
    }
    return p;
}

// The next "." at or after p outside comments and variations, or rien.
std::size_t point_suivant(const Texte& t, std::size_t p)
{
    while (!t.fini(p)) {
        const std::size_t q = apres_commentaire(t, p);
        if (q != p)
            p = q;
        else if (t[p] == '.')
            return p;
        else
            ++p;
    }
    return rien;
}

// A move number ("12.") at p: the next move, not black's half-move.
bool numero_de_coup(const Texte& t, std::size_t p)
{
    while (chiffre(t[p]))
        ++p;
    return t[p] == '.';
}

// Where black's half-move begins after white's, which ended at fin: past one separator, blanks,
// line ends, comments and variations; rien when the text ends or the next move comes first.
std::size_t debut_noirs(const Texte& t, std::size_t fin)
{
    const auto passe = [&](char c) { return blanc(c) || c == CR || c == LF; };
    std::size_t p = passe(t[fin]) || t[fin] == '{' || t[fin] == '(' ? fin : fin + 1;
    for (;;) {
        while (passe(t[p]))
            ++p;
        const std::size_t q = apres_commentaire(t, p);
        if (q == p)
            break;
        p = q;
    }
    if (t.fini(p) || numero_de_coup(t, p))
        return rien;
    return p;
}

// Where the moves begin: at the game's start when it begins with them, else after its header line.
std::size_t debut_des_coups(const Texte& t)
{
    if (debut_premier_coup(t, 0))
        return 0;
    std::size_t p = 0;
    while (!t.fini(p) && t[p] != CR && !debut_premier_coup(t, p))
        ++p;
    return p;
}

// The last "." of the run of points that begins at p ("1..." stands before a black half-move).
std::size_t fin_des_points(const Texte& t, std::size_t p)
{
    while (t[p + 1] == '.')
        ++p;
    return p;
}

void lire_coups(const Texte& t, PartieImportee& partie)
{
    std::int32_t k = 0;
    for (std::size_t point = point_suivant(t, debut_des_coups(t));
         point != rien && k + 2 <= max_demi_coups_importes; point = point_suivant(t, point + 1)) {
        point = fin_des_points(t, point);
        const DemiCoupLu blancs = lire_demi_coup(t, point + 1);
        partie.de[k] = blancs.de;
        partie.a[k] = blancs.a;
        partie.de[k + 1] = partie.a[k + 1] = 0;
        if (const std::size_t n = debut_noirs(t, blancs.fin); n != rien) {
            const DemiCoupLu noirs = lire_demi_coup(t, n);
            partie.de[k + 1] = noirs.de;
            partie.a[k + 1] = noirs.a;
        }
        k += 2;
    }
    partie.nb = k;
}

// A game with a "white-black" header or with a half-move whose squares were read; anything else
// is noise and is not listed.
bool lisible(const PartieImportee& p)
{
    if (!p.noms.blancs.empty() && !p.noms.noirs.empty())
        return true;
    for (int k = 0; k < p.nb; ++k)
        if (p.de[k] != 0 && p.a[k] != 0)
            return true;
    return false;
}

struct PartieTrouvee {
    Etendue etendue;
    NomsPartie noms;
};

// The readable games in order, at most 50; the list and the reading of the chosen game both
// come from here, so that a label always picks its own game.
std::vector<PartieTrouvee> parties_lisibles(const Texte& t)
{
    std::vector<PartieTrouvee> r;
    std::size_t fin_precedente = 0;
    PartieImportee essai;
    for (const Etendue& e : etendues_parties(t)) {
        const Texte jeu = t.partie(e.debut, e.fin);
        essai.noms = avec_etiquettes(t) ? noms_etiquettes(t, fin_precedente, e.debut) : noms_en_tete(jeu);
        fin_precedente = e.fin;
        lire_coups(jeu, essai);
        if (!lisible(essai))
            continue;
        r.push_back({e, essai.noms});
        if (r.size() == max_parties_listees)
            break;
    }
    return r;
}

} // namespace

std::string texte_a_importer(std::string_view octets)
{
    octets = octets.substr(0, std::min(octets.size(), taille_max_texte_importe));
    octets = octets.substr(0, std::min(octets.size(), octets.find('\0')));
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    std::size_t p = 0;
    while (p < octets.size()) {
        std::size_t f = p;
        while (f < octets.size() && octets[f] != CR && octets[f] != LF)
            ++f;
        r += TextLineToUtf8(octets.substr(p, f - p));
        if (f == octets.size())
            break;
        r += "\r\n";
        p = f + 1;
        if (octets[f] == CR && p < octets.size() && octets[p] == LF)
            ++p;
    }
    return r;
}

std::vector<NomsPartie> lister_parties(std::string_view texte)
{
    std::vector<NomsPartie> r;
    for (const PartieTrouvee& p : parties_lisibles(Texte(texte)))
        r.push_back(p.noms);
    return r;
}

bool lire_partie(std::string_view texte, int choix, PartieImportee& partie)
{
    partie = PartieImportee{};
    const Texte t(texte);
    const std::vector<PartieTrouvee> parties = parties_lisibles(t);
    if (choix < 0 || choix >= static_cast<int>(parties.size()))
        return false;
    const PartieTrouvee& p = parties[static_cast<std::size_t>(choix)];
    lire_coups(t.partie(p.etendue.debut, p.etendue.fin), partie);
    partie.noms = p.noms;
    return true;
}

const Coup* coup_legal(std::uint8_t camp, std::int32_t de, std::int32_t a)
{
    if (de <= 0 || de > 32 || a <= 0 || a > 32)
        return nullptr;
    const int n = compter_coups(camp);
    for (int i = 0; i < n; ++i)
        if (listes_coups[1][i].depart == de && listes_coups[1][i].arrivee == a)
            return &listes_coups[1][i];
    return nullptr;
}
