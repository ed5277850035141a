/*
 * Compiles rules written as text into flat arrays of condition nodes and items, then evaluates
 * them on a board. Lecteur parses each line into a Catalogue; compiling the same lines again as a
 * twin turns squares, colours and side to move, so one text serves both sides. At evaluation,
 * Ensembles reduces the board to bit sets that can refuse a rule before its nodes are walked.
 * sommer adds up the rules that hold, while premier_resultat stops at the first one that gives a
 * value. initialiser_termes must run before either, and malformed text aborts the program during
 * compilation.
 */
#include "engine/termes/regles.h"

#include "engine/termes/termes.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace regles {

namespace {

// A mask has one bit per piece code, so a single leaf can accept several contents of a square:
// masque_occupe takes every code but vide.
constexpr std::uint16_t bit(int code) { return static_cast<std::uint16_t>(1u << code); }
constexpr std::uint16_t masque_occupe = static_cast<std::uint16_t>(~bit(vide));
constexpr std::uint16_t masque_vide = bit(vide);

enum : std::uint8_t { inferieur, superieur, inferieur_egal, superieur_egal, egal };
// Indexes into the context's comptes. Each black counter sits two places after its white one,
// which comparaison relies on when it adds 2.
enum : std::uint8_t { compte_pb, compte_db, compte_pn, compte_dn, compte_phase };

[[noreturn]] void erreur_ligne(const char* nom, std::string_view texte, std::size_t position, const char* quoi)
{
    std::fprintf(stderr, "rule %s: %s at \"%.*s\"\n", nom, quoi,
                 static_cast<int>(texte.size() - position), texte.data() + position);
    std::abort();
}

// Reads one text (a gate, a condition or a list of items) of a line into the catalogue.
//
// Format notes: a node list is written parent first; when an and/or turns out to have a single
// operand, its operand's nodes are moved down over the reserved slot, which is safe because
// nodes refer to their children only through the relative `taille`.
class Lecteur {
public:
    // jumeau turns squares, colours and the side to move; negation changes only the sign of the
    // points. The text is held as a view, so it must outlive the reader.
    Lecteur(Catalogue& k, const char* nom, std::string_view texte, bool jumeau, bool negation)
        : k_(k), nom_(nom), t_(texte), jumeau_(jumeau), negation_(negation) {}

    // A whole condition; an empty text always holds (node 0).
    std::uint16_t condition_entiere()
    {
        espaces();
        if (i_ == t_.size())
            return 0;
        const std::uint16_t n = ou();
        fin();
        return n;
    }

    // A whole list of items; returns how many top-level items it holds.
    std::uint16_t elements_entiers()
    {
        const std::uint16_t nb = elements();
        fin();
        return nb;
    }

private:
    [[noreturn]] void erreur(const char* quoi) { erreur_ligne(nom_, t_, i_, quoi); }

    void espaces()
    {
        while (i_ < t_.size() && t_[i_] == ' ')
            ++i_;
    }
    // Looks ahead without consuming the word, though it does skip spaces. Words match by prefix,
    // and symbols such as ∨ as their bytes, so no separate tokeniser is needed.
    bool voir(std::string_view mot)
    {
        espaces();
        return t_.substr(i_, mot.size()) == mot;
    }
    bool lire(std::string_view mot)
    {
        if (!voir(mot))
            return false;
        i_ += mot.size();
        return true;
    }
    void exiger(std::string_view mot)
    {
        if (!lire(mot))
            erreur("expected a different token");
    }
    void fin()
    {
        espaces();
        if (i_ != t_.size())
            erreur("unexpected text");
    }
    bool chiffre() const { return i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9'; }
    int nombre()
    {
        espaces();
        if (!chiffre())
            erreur("expected a number");
        int v = 0;
        while (chiffre())
            v = v * 10 + (t_[i_++] - '0');
        return v;
    }
    int case_()
    {
        const int n = nombre();
        if (n < 1 || n > 32)
            erreur("square out of 1..32");
        // The half-turn: square 5 becomes 28 in the twin. Results stay in 1..32, so a leaf never
        // tests the sentinel in element 0.
        return jumeau_ ? 33 - n : n;
    }

    std::uint16_t nouveau(std::uint8_t type)
    {
        if (k_.nb_noeuds >= max_noeuds)
            erreur("too many nodes");
        const auto n = static_cast<std::uint16_t>(k_.nb_noeuds++);
        k_.noeuds[n] = Noeud{type, 0, 0, 0, 0, 1};
        return n;
    }
    std::uint16_t feuille_case(int s, std::uint16_t masque)
    {
        const std::uint16_t n = nouveau(Noeud::case_);
        k_.noeuds[n].a = static_cast<std::uint8_t>(s);
        k_.noeuds[n].masque = masque;
        return n;
    }
    // A man of white (blanc) or black, turned for the twin.
    std::uint16_t masque_pion(bool blanc) const { return bit((blanc != jumeau_) ? pion_blanc : pion_noir); }

    // op: et or ou; sous: the parser of one operand; separateur: the operator's symbol.
    template <typename Operande>
    std::uint16_t suite(std::uint8_t op, std::string_view separateur, Operande sous)
    {
        // The slot is taken before the operands are read, so that the parent precedes them in the
        // array.
        const std::uint16_t parent = nouveau(op);
        int nb = 0;
        do {
            sous();
            ++nb;
        } while (lire(separateur));
        // With one operand the operator is dropped, and parent then names the operand itself. A
        // lone T reserves an ∨ slot and an ∧ slot; both collapse and one trait node is left.
        if (nb == 1) {
            std::memmove(&k_.noeuds[parent], &k_.noeuds[parent + 1],
                         sizeof(Noeud) * static_cast<std::size_t>(k_.nb_noeuds - parent - 1));
            --k_.nb_noeuds;
            return parent;
        }
        if (nb > 255)
            erreur("too many operands");
        k_.noeuds[parent].a = static_cast<std::uint8_t>(nb);
        // taille counts the node and everything below it, so a walk can jump to the next sibling:
        // 1 ∧ 2 gives a = 2 and taille = 3.
        k_.noeuds[parent].taille = static_cast<std::uint16_t>(k_.nb_noeuds - parent);
        return parent;
    }
    std::uint16_t ou()
    {
        // The operands of ∨ are ∧ groups, so ∧ binds tighter: 1 ∨ 2 ∧ 3 reads as 1 ∨ (2 ∧ 3).
        return suite(Noeud::ou, "∨", [this] { return et(); });
    }
    std::uint16_t et()
    {
        return suite(Noeud::et, "∧", [this] { return unaire(); });
    }
    std::uint16_t unaire()
    {
        // Negation exists only on leaves, as another mask or side, so a bracketed group has to be
        // written out with its tests negated. ¬W5 accepts an empty square or any piece but a white
        // man, while ¬5 accepts only an empty square.
        if (lire("¬")) {
            if (lire("W"))
                return feuille_case(case_(), static_cast<std::uint16_t>(~masque_pion(true)));
            if (lire("B"))
                return feuille_case(case_(), static_cast<std::uint16_t>(~masque_pion(false)));
            if (lire("T"))
                return trait(false);
            espaces();
            if (chiffre())
                return feuille_case(case_(), masque_vide);
            erreur("¬ of something other than a square or T");
        }
        if (lire("(")) {
            const std::uint16_t n = ou();
            exiger(")");
            return n;
        }
        if (lire("W"))
            return feuille_case(case_(), masque_pion(true));
        if (lire("B"))
            return feuille_case(case_(), masque_pion(false));
        if (lire("T"))
            return trait(true);
        if (lire("always"))
            return nouveau(Noeud::vrai);
        for (const auto& [mot, blanc, compteur] : compteurs)
            if (lire(mot))
                return comparaison(blanc, compteur);
        espaces();
        if (chiffre())
            return feuille_case(case_(), masque_occupe);
        erreur("expected a condition");
    }
    std::uint16_t trait(bool blancs)
    {
        const std::uint16_t n = nouveau(Noeud::trait);
        // a is 1 when the test wants white to move. In the twin, T therefore asks for black and ¬T
        // for white.
        k_.noeuds[n].a = (blancs != jumeau_) ? 1 : 0;
        return n;
    }
    struct Compteur {
        std::string_view mot;
        bool blanc;
        std::uint8_t compteur;
    };
    // The black names carry the white counter's index with blanc false; comparaison works out the
    // real index.
    static constexpr Compteur compteurs[] = {
        {"pb", true, compte_pb}, {"db", true, compte_db}, {"pn", false, compte_pb},
        {"dn", false, compte_db}, {"phase", true, compte_phase},
    };
    std::uint16_t comparaison(bool blanc, std::uint8_t compteur)
    {
        const std::uint16_t n = nouveau(Noeud::compte);
        // pb and db name white's counters, pn and dn black's two places further; the twin swaps.
        if (compteur != compte_phase && blanc == jumeau_)
            compteur = static_cast<std::uint8_t>(compteur + 2);
        k_.noeuds[n].a = compteur;
        if (lire("≤"))
            k_.noeuds[n].op = inferieur_egal;
        else if (lire("≥"))
            k_.noeuds[n].op = superieur_egal;
        else if (lire("<"))
            k_.noeuds[n].op = inferieur;
        else if (lire(">"))
            k_.noeuds[n].op = superieur;
        else if (lire("="))
            k_.noeuds[n].op = egal;
        else
            erreur("expected a comparison");
        // The constant is kept in a signed byte, so it must not exceed 127.
        k_.noeuds[n].nombre = static_cast<std::int8_t>(nombre());
        return n;
    }

    std::uint16_t elements()
    {
        std::uint16_t nb = 0;
        do {
            element();
            ++nb;
        } while (lire(";"));
        return nb;
    }
    void element()
    {
        if (k_.nb_elements >= max_elements)
            erreur("too many items");
        const int e = k_.nb_elements++;
        Element el{0, 0, Element::valeur, 0, 0, 1, {}};
        el.sinon = lire("otherwise") ? 1 : 0;
        // An item that opens with → or : has no condition of its own and takes node 0, which
        // always holds.
        el.condition = (voir("→") || voir(":")) ? 0 : ou();
        if (lire("→")) {
            if (lire("next rule")) {
                el.genre = Element::regle_suivante;
            } else {
                int signe = 1;
                if (lire("−") || lire("-"))
                    signe = -1;
                else
                    lire("+");
                const int v = signe * nombre();
                // The sign is turned once here, so evaluation only has to add: with negation, +20
                // is stored as −20.
                el.points = static_cast<std::int16_t>(negation_ ? -v : v);
            }
            k_.elements[e] = el;
            return;
        }
        exiger(":");
        exiger("[");
        el.genre = Element::liste;
        k_.elements[e] = el;  // the items inside are written after it
        k_.elements[e].nb_sous = elements();
        exiger("]");
        // A list of three plain items has nb_sous = 3 and taille = 4: the first says how many
        // items to visit inside, the second lets the outer walk step over them.
        k_.elements[e].taille = static_cast<std::uint16_t>(k_.nb_elements - e);
    }

    Catalogue& k_;
    const char* nom_;
    std::string_view t_;
    std::size_t i_ = 0;
    bool jumeau_;
    bool negation_;
};

// Replaces the one occurrence of avant in the condition or the items of a line.
void retoucher(const Retouche& r, std::string& condition, std::string& points)
{
    const auto compter = [&](const std::string& t) {
        int n = 0;
        for (std::size_t p = t.find(r.avant); p != std::string::npos; p = t.find(r.avant, p + 1))
            ++n;
        return n;
    };
    const int dans_condition = compter(condition), dans_points = compter(points);
    // An edit must match exactly once in the whole line. Otherwise the program stops, rather than
    // compile a twin with the edit missing or put in the wrong place.
    if (dans_condition + dans_points != 1) {
        std::fprintf(stderr, "rule %s: the edit \"%s\" matches %d times\n", r.nom, r.avant,
                     dans_condition + dans_points);
        std::abort();
    }
    // For E9, "→ +50" becomes "→ +55" here, and the edge catalogue's negation then stores it as
    // −55 in the twin.
    std::string& t = dans_condition ? condition : points;
    t.replace(t.find(r.avant), std::strlen(r.avant), r.apres);
}

// Adds the necessary square states of the condition at node n (an ∧ of tests, nested or not) to
// x; true when they are all of it.
bool exiger_cases(const Catalogue& k, int n, Exigences& x)
{
    // Only tests joined by ∧ are required unconditionally. An ∨, a side-to-move test or a counter
    // returns false without recording anything, which tells the caller to walk the nodes as well.
    const Noeud& nd = k.noeuds[n];
    if (nd.type == Noeud::vrai)
        return true;
    if (nd.type == Noeud::et) {
        bool toutes = true;
        int f = n + 1;
        // The recursive call stands before "&& toutes" so that it still runs after an earlier
        // operand returned false; the squares of later operands would otherwise be lost from the
        // filter.
        for (int i = 0; i < nd.a; ++i, f += k.noeuds[f].taille)
            toutes = exiger_cases(k, f, x) && toutes;
        return toutes;
    }
    if (nd.type != Noeud::case_)
        return false;
    // Square s is bit s − 1. In dans and hors the low half speaks of empty squares and the high
    // half of white men, so W5 sets bit 36 of dans.
    const std::uint32_t b = 1u << (nd.a - 1);
    const std::uint16_t m = nd.masque;
    if (m == masque_vide)
        x.dans |= b;
    else if (m == masque_occupe)
        x.hors |= b;
    else if (m == bit(pion_blanc))
        x.dans |= std::uint64_t{b} << 32;
    else if (m == static_cast<std::uint16_t>(~bit(pion_blanc)))
        x.hors |= std::uint64_t{b} << 32;
    else if (m == bit(pion_noir))
        x.noirs |= b;
    else if (m == static_cast<std::uint16_t>(~bit(pion_noir)))
        x.non_noirs |= b;
    else
        return false;
    return true;
}

Exigences exigences_de(const Catalogue& k, int n)
{
    Exigences x{};
    x.exactes = exiger_cases(k, n, x);
    return x;
}

// The squares of the board that are empty (bits 0..31) or hold a white man (32..63), and those
// that hold a black man.
struct Ensembles {
    std::uint64_t vides_blancs = 0;
    std::uint32_t noirs = 0;
    explicit Ensembles(const std::uint8_t* cases)
    {
        std::uint32_t vides = 0, blancs = 0;
#if defined(__SSE2__)
        // The two loads cover squares 1..16 and 17..32 and leave out the sentinel, so cases must
        // have 33 readable bytes.
        const __m128i bas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cases + 1));
        const __m128i haut = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cases + 17));
        const auto ensemble = [&](std::uint8_t code) {
            const __m128i c = _mm_set1_epi8(static_cast<char>(code));
            // Each comparison yields 16 bits, one per square in order. The upper half moves up by
            // 16 so that square s lands on bit s − 1, the same layout as the plain loop gives.
            return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bas, c))) |
                   static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(haut, c))) << 16;
        };
        vides = ensemble(vide);
        blancs = ensemble(pion_blanc);
        noirs = ensemble(pion_noir);
#else
        for (int s = 1; s <= 32; ++s) {
            const std::uint32_t b = 1u << (s - 1);
            vides |= cases[s] == vide ? b : 0;
            blancs |= cases[s] == pion_blanc ? b : 0;
            noirs |= cases[s] == pion_noir ? b : 0;
        }
#endif
        vides_blancs = vides | std::uint64_t{blancs} << 32;
    }
    bool permettent(const Exigences& x) const
    {
        // Each term collects violations: something required but absent, or forbidden but present.
        // With no white man on 5, W5 leaves bit 36 set in the first term and the condition is
        // refused.
        return ((x.dans & ~vides_blancs) | (x.hors & vides_blancs) | (x.noirs & ~noirs) | (x.non_noirs & noirs)) == 0;
    }
};

bool tenir(const Noeud* n, const Contexte& c)
{
    switch (n->type) {
    case Noeud::case_:
        return (n->masque >> c.cases[n->a]) & 1u;
    case Noeud::et: {
        const Noeud* f = n + 1;
        for (int i = 0; i < n->a; ++i, f += f->taille)
            if (!tenir(f, c))
                return false;
        return true;
    }
    case Noeud::ou: {
        const Noeud* f = n + 1;
        for (int i = 0; i < n->a; ++i, f += f->taille)
            if (tenir(f, c))
                return true;
        return false;
    }
    case Noeud::trait:
        return c.trait_blancs == (n->a != 0);
    case Noeud::compte: {
        const int v = c.comptes[n->a];
        switch (n->op) {
        case inferieur: return v < n->nombre;
        case superieur: return v > n->nombre;
        case inferieur_egal: return v <= n->nombre;
        case superieur_egal: return v >= n->nombre;
        default: return v == n->nombre;
        }
    }
    default:
        return true;
    }
}

// Whether the condition at node n, with its square states x, holds.
inline __attribute__((always_inline)) bool tenir(const Catalogue& k, int n, const Exigences& x, const Ensembles& en,
                                                 const Contexte& c)
{
    // The bit sets give a necessary test, which is also sufficient when exactes is set; the nodes
    // are walked only when it is not.
    return en.permettent(x) && (x.exactes || tenir(&k.noeuds[n], c));
}

// Calls agir(item) for every item of the list whose condition holds and that no earlier item of
// its chain has taken; stops as soon as agir returns true, and returns whether it did.
template <class Agir>
inline __attribute__((always_inline)) bool pour_elements_tenus(const Catalogue& k, const Element* e, int nb,
                                                              const Ensembles& en, const Contexte& c, Agir&& agir)
{
    // An item without "otherwise" starts a new chain and is tested afresh. A skipped item leaves
    // tenue true, so in "A; otherwise B; otherwise C" a held A passes over both B and C.
    bool tenue = false;  // some item of the current chain held its condition
    for (int i = 0; i < nb; ++i, e += e->taille) {
        if (e->sinon && tenue)
            continue;
        // A list takes its chain as soon as its own condition holds, even if none of the items
        // inside it does.
        tenue = tenir(k, e->condition, e->exigences, en, c);
        if (tenue && agir(*e))
            return true;
    }
    return false;
}

int sommer_elements(const Catalogue& k, const Element* e, int nb, const Ensembles& en, const Contexte& c)
{
    // Items that are not alternatives of one chain add up: E1 has "→ +20; ¬1 → +70", which gives
    // 90 when square 1 is empty. A "next rule" item contributes nothing to a sum.
    int somme = 0;
    pour_elements_tenus(k, e, nb, en, c, [&](const Element& el) {
        // The first item inside lies directly after its list in the array, so el has to refer to
        // the stored element and not to a copy.
        if (el.genre == Element::liste)
            somme += sommer_elements(k, &el + 1, el.nb_sous, en, c);
        else if (el.genre == Element::valeur)
            somme += el.points;
        return false;
    });
    return somme;
}

enum Issue { aucune, resultat, suivante };

Issue examiner_elements(const Catalogue& k, const Element* e, int nb, const Ensembles& en, const Contexte& c,
                        int& v)
{
    // The scan ends at the first item that decides. v is written only together with resultat;
    // suivante abandons the rule from any nesting depth, and a list that ends in aucune lets the
    // scan go on to the items after it.
    Issue issue = aucune;
    pour_elements_tenus(k, e, nb, en, c, [&](const Element& el) {
        switch (el.genre) {
        case Element::valeur:
            v = el.points;
            issue = resultat;
            break;
        case Element::regle_suivante:
            issue = suivante;
            break;
        default:
            issue = examiner_elements(k, &el + 1, el.nb_sous, en, c, v);
        }
        return issue != aucune;
    });
    return issue;
}

// Whether the rule's condition and gate hold.
inline __attribute__((always_inline)) bool regle_tenue(const Catalogue& k, const Regle& regle, const Ensembles& en, const Contexte& c)
{
    // The condition goes first because the bit sets can refuse it cheaply. The gate has no stored
    // requirements and is evaluated through its nodes.
    return tenir(k, regle.condition, regle.exigences, en, c) && tenir(&k.noeuds[regle.garde], c);
}

} // namespace

void compiler(Catalogue& k, const Ligne* lignes, int nb_lignes, bool jumeau, bool negation,
              const Retouche* retouches, int nb_retouches, std::uint32_t exceptions)
{
    // The counters restart, so a catalogue can be compiled again in place. Node 0 is the condition
    // that always holds, shared by absent gates and empty conditions.
    k.nb_noeuds = 1;
    k.noeuds[0] = Noeud{Noeud::vrai, 0, 0, 0, 0, 1};
    k.nb_elements = 0;
    k.nb_regles = 0;
    if (nb_lignes > max_regles) {
        std::fprintf(stderr, "too many rules\n");
        std::abort();
    }
    // Edit names are checked whatever exceptions are switched on, so a misspelt rule name is
    // caught even when its edit would not apply.
    for (int r = 0; r < nb_retouches; ++r) {
        bool trouvee = false;
        for (int l = 0; l < nb_lignes; ++l)
            trouvee = trouvee || std::strcmp(lignes[l].nom, retouches[r].nom) == 0;
        if (!trouvee) {
            std::fprintf(stderr, "edit of an unknown rule %s\n", retouches[r].nom);
            std::abort();
        }
    }
    for (int l = 0; l < nb_lignes; ++l) {
        const Ligne& ligne = lignes[l];
        // Working copies, since edits change only the twin's wording and the lines are constant.
        // They outlive the readers that view them.
        std::string condition = ligne.condition, points = ligne.points;
        if (jumeau)
            for (int r = 0; r < nb_retouches; ++r)
                if ((retouches[r].exception & exceptions) && std::strcmp(retouches[r].nom, ligne.nom) == 0)
                    retoucher(retouches[r], condition, points);
        Regle& regle = k.regles[k.nb_regles++];
        regle.garde = ligne.garde ? Lecteur(k, ligne.nom, ligne.garde, jumeau, negation).condition_entiere() : 0;
        regle.condition = Lecteur(k, ligne.nom, condition, jumeau, negation).condition_entiere();
        // Taken before the items are read. regle.nb counts only the top level, whereas the loop
        // below runs up to nb_elements and so prepares nested items too.
        regle.premier = static_cast<std::uint16_t>(k.nb_elements);
        regle.nb = Lecteur(k, ligne.nom, points, jumeau, negation).elements_entiers();
        regle.exigences = exigences_de(k, regle.condition);
        for (int e = regle.premier; e < k.nb_elements; ++e)
            k.elements[e].exigences = exigences_de(k, k.elements[e].condition);
    }
}

void compiler(CatalogueJumele& j, std::uint32_t exceptions)
{
    // White's rules are compiled as written; edits, exceptions and negation reach only the twin.
    compiler(j.blancs, j.lignes, j.nb_lignes, false, false);
    compiler(j.jumeaux, j.lignes, j.nb_lignes, true, j.negation, j.retouches, j.nb_retouches, exceptions);
}

int sommer(const CatalogueJumele& j, const Contexte& c)
{
    // A plain sum is enough, because with negation the twin's points are already stored with the
    // opposite sign.
    return sommer(j.blancs, c) + sommer(j.jumeaux, c);
}

int points_regle(const CatalogueJumele& j, const char* nom, std::int8_t camp)
{
    const Contexte c = contexte_noeud(camp);
    // Both catalogues come from the same lines in the same order, so index r names a rule and its
    // twin. The sum is from white's view, hence the change of sign for the other camp.
    for (int r = 0; r < j.nb_lignes; ++r)
        if (std::strcmp(j.lignes[r].nom, nom) == 0) {
            const int s = sommer_regle(j.blancs, r, c) + sommer_regle(j.jumeaux, r, c);
            return camp == 0 ? s : -s;
        }
    std::fprintf(stderr, "no rule %s\n", nom);
    std::abort();
}

int sommer(const Catalogue& k, const Contexte& c)
{
    assert(k.nb_regles > 0 && "initialiser_termes compiles the catalogues");
    int somme = 0;
    // Built once per call and shared by every rule, since the bit sets depend only on the board.
    const Ensembles ensembles(c.cases);
    for (int r = 0; r < k.nb_regles; ++r) {
        const Regle& regle = k.regles[r];
        if (regle_tenue(k, regle, ensembles, c))
            somme += sommer_elements(k, &k.elements[regle.premier], regle.nb, ensembles, c);
    }
    return somme;
}

int sommer_regle(const Catalogue& k, int r, const Contexte& c)
{
    const Ensembles ensembles(c.cases);
    const Regle& regle = k.regles[r];
    if (!regle_tenue(k, regle, ensembles, c))
        return 0;
    return sommer_elements(k, &k.elements[regle.premier], regle.nb, ensembles, c);
}

bool premier_resultat(const Catalogue& k, const Contexte& c, int& resultat_, int* indice)
{
    assert(k.nb_regles > 0 && "initialiser_termes compiles the catalogues");
    const Ensembles ensembles(c.cases);
    for (int r = 0; r < k.nb_regles; ++r) {
        const Regle& regle = k.regles[r];
        if (!regle_tenue(k, regle, ensembles, c))
            continue;
        // A rule that holds but gives no value, or says "next rule", hands over to the rule after
        // it. When the function returns false, resultat_ and indice are left untouched.
        if (examiner_elements(k, &k.elements[regle.premier], regle.nb, ensembles, c, resultat_) == resultat) {
            if (indice)
                *indice = r;
            return true;
        }
    }
    return false;
}

namespace {
std::uint32_t exceptions_en_vigueur = toutes_exceptions;
}

std::uint32_t exceptions_jumeaux() { return exceptions_en_vigueur; }

void regler_exceptions_jumeaux(std::uint32_t exceptions)
{
    // Edits are worked in at compile time, so a new set means rebuilding catalogues in place, and
    // no evaluation may run meanwhile. The mobility and king-trap terms instead read the stored
    // set on each call.
    exceptions_en_vigueur = exceptions;
    construire_bord(exceptions);
    construire_coups_tactiques(exceptions);
    construire_structure(exceptions);
}

} // namespace regles

void initialiser_termes()
{
    // Needed before the first evaluation: sommer and premier_resultat assert that their catalogue
    // holds rules.
    regles::regler_exceptions_jumeaux(regles::toutes_exceptions);
}
