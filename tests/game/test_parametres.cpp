// The evaluation-parameter window: its grids laid out as boards, every value in its edit, OK that
// applies all values or none, Cancel, and saving and loading parameter files from the menu.
#include "support_unit1.h"

#include "support_programme.h"

#include <algorithm>
#include <array>

namespace essai {
namespace {

// The live parameters as one block, to compare before and after.
using Instantane = std::array<std::uint8_t, taille_parametres_interpretes>;
// Copies the live values one after another in the order a parameter file keeps them: the tables,
// the three thresholds, white then black squares, then the weights. The load test compares this
// block byte by byte with the start of a file, so the order of the copies must follow the file's.
Instantane instantane()
{
    Instantane r{};
    std::uint8_t* p = r.data();
    // Each call moves p on by what it copied. Nothing checks the bound, so the sizes must add up
    // to taille_parametres_interpretes: 8 x 33 + 3 + 4 x 7 + 8 = 303.
    auto ajouter = [&p](const void* v, std::size_t n) { std::memcpy(p, v, n); p += n; };
    ajouter(tables_pions_phase, sizeof tables_pions_phase);
    ajouter(seuils_phase, sizeof seuils_phase);
    ajouter(cases_blanches_variante1, 7);
    ajouter(cases_blanches_variante2, 7);
    ajouter(cases_noires_variante1, 7);
    ajouter(cases_noires_variante2, 7);
    ajouter(poids_temps, sizeof poids_temps);
    return r;
}

// The single values by the names of their edits, in the window's own words.
struct Simple {
    const char* edit;
    // A pointer to the live value, not a copy, so a test that changes a parameter reads the new
    // number through this list.
    std::int8_t* valeur;
};
// A sample holding the first and last value of each group, and both sides of the places where the
// edit numbers jump: Edit319 is followed by Edit426 in the second white list, and Edit325 by
// Edit438 in the weights.
const Simple simples[] = {
    {"phase0_bas", &seuils_phase[0]}, {"phase1_bas", &seuils_phase[1]}, {"phase2_bas", &seuils_phase[2]},
    {"Edit304", &cases_blanches_variante1[0]}, {"Edit310", &cases_blanches_variante1[6]},
    {"Edit311", &cases_noires_variante1[0]}, {"Edit317", &cases_noires_variante1[6]},
    {"Edit318", &cases_blanches_variante2[0]}, {"Edit319", &cases_blanches_variante2[1]},
    {"Edit426", &cases_blanches_variante2[2]}, {"Edit430", &cases_blanches_variante2[6]},
    {"Edit431", &cases_noires_variante2[0]}, {"Edit437", &cases_noires_variante2[6]},
    {"Edit320", &poids_temps[0]}, {"Edit323", &poids_temps[3]}, {"Edit324", &poids_temps[4]},
    {"Edit325", &poids_temps[5]}, {"Edit438", &poids_temps[6]}, {"Edit439", &poids_temps[7]},
};

// The tests share one folder of parameter files and one window, Form5. Each test starts with
// scripted dialogs, and whatever files it made are removed afterwards, so only defaut.par stays
// for the next one.
class FenetreParametres : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        // The introduction has to succeed before anything else; if it fails, the assertion leaves
        // SetUp and the test body is not run.
        ASSERT_TRUE(f->Introduction());
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
    }
    void TearDown() override
    {
        // Runs before the base class's TearDown. It also covers files left behind by a test that
        // stopped at a failed assertion.
        for (const fs::directory_entry& e : fs::directory_iterator(dossier_programme() / "Parametres"))
            if (e.path().filename() != "defaut.par") {
                // A test may leave a file read-only, which on some systems prevents its removal,
                // so the owner's rights are given back first.
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
                fs::remove(e.path());
            }
        Fenetre::TearDown();
    }

    static TEdit* edit(const std::string& nom)
    {
        TEdit* e = Form5->find<TEdit>(nom);
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void. The message gives the name that was not found.
        EXPECT_NE(e, nullptr) << nom;
        return e;
    }
    void ouvrir() { f->Changerlesparamtres1->Click(); }
    void ok() { Form5->parametreOK->Click(); }
    void annuler() { Form5->parametrecancel->Click(); }
    static fs::path fichier(const char* nom) { return dossier_programme() / "Parametres" / nom; }
};

TEST_F(FenetreParametres, WindowAndItsGridsAsBoards)
{
    EXPECT_FALSE(Form5->Visible());
    EXPECT_EQ(Form5->Caption(), "Parameters");
    EXPECT_EQ(Form5->WindowState(), wsMaximized);
    for (TMenuItem* m : {f->Changerlesparamtres1, f->Sauverlesparamtres1, f->Chargerdesparamtres1})
        EXPECT_TRUE(m->Visible() && m->Enabled()) << m->Name();

    // The names of the grid edits, as the window's design has them.
    struct Nom { int table, entree; const char* nom; };
    // Ties entries to edit names at the ends of some grids and at one line change. The numbering
    // has gaps: entry 29 of table 0 is Edit7 but entry 28 is Edit9, so a name cannot be worked out
    // by counting.
    for (const Nom& n : {Nom{0, 32, "Edit4"}, Nom{0, 29, "Edit7"}, Nom{0, 28, "Edit9"}, Nom{0, 1, "Edit42"},
                         Nom{1, 32, "Edit54"}, Nom{6, 1, "Edit364"}, Nom{7, 32, "Edit376"}, Nom{7, 1, "Edit414"}})
        EXPECT_EQ(Form5->cases_grille[n.table][n.entree], Form5->find<TEdit>(n.nom)) << n.nom;

    // Each grid is a board from the men's side: entries 29..32 on top, 1..4 at the bottom, the
    // even lines 28 pixels in.
    struct Place { int entree, gauche, haut; };
    // Lines are 16 pixels apart and hold four entries. Entry 17 is on line (17 - 1) / 4 = 4 from
    // the bottom, so its top is 8 + 16 x (7 - 4) = 56. The right ends are listed too because the
    // lines differ in width: 8 to 104 on one kind, 28 to 120 on the other.
    const Place places[] = {{29, 8, 8}, {32, 104, 8}, {25, 28, 24}, {28, 120, 24}, {21, 8, 40},
                            {17, 28, 56}, {16, 104, 72}, {9, 28, 88}, {5, 8, 104}, {1, 28, 120}, {4, 120, 120}};
    for (int k = 0; k < nb_tables_pions; ++k) {
        for (const Place& p : places) {
            const TEdit* e = Form5->cases_grille[k][p.entree];
            EXPECT_EQ(e->Left(), p.gauche) << "table " << k << " entry " << p.entree;
            EXPECT_EQ(e->Top(), p.haut) << "table " << k << " entry " << p.entree;
        }
        for (int e = 1; e <= 32; ++e) {
            const TEdit* c = Form5->cases_grille[k][e];
            // Positions are relative to the parent, so the two bounds below only mean something
            // once the edit is known to sit in its own grid.
            EXPECT_EQ(c->Parent(), Form5->grilles[k]);
            EXPECT_LE(c->Left() + c->Width(), Form5->grilles[k]->Width());
            EXPECT_LE(c->Top() + c->Height(), Form5->grilles[k]->Height());
        }
    }
    // The eight grids apart from each other inside the window's panel.
    for (int a = 0; a < nb_tables_pions; ++a)
        for (int b = a + 1; b < nb_tables_pions; ++b) {
            const TPanel* p = Form5->grilles[a];
            const TPanel* q = Form5->grilles[b];
            // Two rectangles are apart when one ends before the other begins, across or down.
            // Touching edges count as apart.
            const bool disjoints = p->Left() + p->Width() <= q->Left() || q->Left() + q->Width() <= p->Left() ||
                                   p->Top() + p->Height() <= q->Top() || q->Top() + q->Height() <= p->Top();
            EXPECT_TRUE(disjoints) << a << " " << b;
        }
}

TEST_F(FenetreParametres, OpeningShowsEveryValueInItsEdit)
{
    // Values of every sign and size: table entries above 127, negative single values.
    tables_pions_phase[2][7] = 255;
    tables_pions_phase[5][30] = 0;
    seuils_phase[1] = -128;
    poids_temps[6] = -3;
    cases_noires_variante2[4] = 127;
    // Text left in an edit while the window is closed must be overwritten by the opening, which
    // the loop over all the grids checks.
    Form5->cases_grille[0][1]->setText("typed");
    ouvrir();
    EXPECT_TRUE(Form5->Visible());

    for (int k = 0; k < nb_tables_pions; ++k)
        for (int e = 1; e <= 32; ++e)
            EXPECT_EQ(edit(nom_case_grille(k, e))->Text(), std::to_string(tables_pions_phase[k][e]))
                << "table " << k << " entry " << e;
    // The values are signed bytes; to_string takes them as int and gives a number, not a
    // character.
    for (const Simple& s : simples)
        EXPECT_EQ(edit(s.edit)->Text(), std::to_string(*s.valeur)) << s.edit;
    EXPECT_EQ(edit(nom_case_grille(2, 7))->Text(), "255");
    EXPECT_EQ(edit("phase1_bas")->Text(), "-128");
    EXPECT_EQ(edit("Edit438")->Text(), "-3");
    // Edit431 is the first of this list, so Edit435 is entry 4, set to 127 above.
    EXPECT_EQ(edit("Edit435")->Text(), "127");

    // Closing the window by its frame stores nothing, like Cancel.
    const Instantane avant = instantane();
    edit("Edit4")->setText("1");
    edit("phase0_bas")->setText("2");
    Form5->Close();
    EXPECT_FALSE(Form5->Visible());
    EXPECT_EQ(instantane(), avant);

    // 256 table entries and 39 single values, each in an edit of its own.
    std::vector<const TEdit*> edits;
    for (const ChampParametre& c : Form5->champs())
        edits.push_back(c.edit);
    std::sort(edits.begin(), edits.end());
    // After sorting, equal pointers are neighbours and unique drops the repeats, so an edit used
    // for two values would make the count fall short. 295 = 8 x 32 + 3 + 4 x 7 + 8; entry 0 of
    // each table has no edit.
    EXPECT_EQ(std::unique(edits.begin(), edits.end()) - edits.begin(), 295);
}

TEST_F(FenetreParametres, OkStoresEachKindOfValueAndCancelNone)
{
    // The address is untyped because table entries are unsigned bytes and the single values signed
    // ones; entree tells which reading applies.
    struct Cas {
        const char* edit;
        const char* texte;
        const void* valeur;
        int attendu;   // as the value's own type reads it
        bool entree;
    };
    // Covers both ends of each range, and the forms accepted besides plain digits: a space before
    // or after, and a plus sign.
    const Cas cas[] = {
        {"Edit4", "201", &tables_pions_phase[0][32], 201, true},
        {"Edit92", "0", &tables_pions_phase[1][1], 0, true},
        {"Edit107", "255", &tables_pions_phase[2][29], 255, true},
        {"Edit180", " 17", &tables_pions_phase[3][11], 17, true},
        {"Edit204", "+9", &tables_pions_phase[4][32], 9, true},
        {"Edit270", "130 ", &tables_pions_phase[5][19], 130, true},
        {"Edit326", "3", &tables_pions_phase[6][32], 3, true},
        {"Edit414", "99", &tables_pions_phase[7][1], 99, true},
        {"phase2_bas", "6", &seuils_phase[2], 6, false},
        {"Edit427", "13", &cases_blanches_variante2[3], 13, false},
        {"Edit313", "-2", &cases_noires_variante1[2], -2, false},
        {"Edit439", "-128", &poids_temps[7], -128, false},
        {"Edit322", "127", &poids_temps[2], 127, false},
    };
    // The right type matters above 127: the byte for 201 read as signed would be -55.
    auto lire = [](const Cas& c) {
        return c.entree ? int{*static_cast<const std::uint8_t*>(c.valeur)}
                        : int{*static_cast<const std::int8_t*>(c.valeur)};
    };
    for (const Cas& c : cas) {
        const Instantane avant = instantane();
        ouvrir();
        edit(c.edit)->setText(c.texte);
        annuler();
        EXPECT_FALSE(Form5->Visible());
        EXPECT_EQ(instantane(), avant) << c.edit;
        EXPECT_EQ(edit(c.edit)->Text(), c.texte);   // kept until the next opening refills it

        ouvrir();
        // The text kept after Cancel is gone: opening again reads the live value, still the old
        // one.
        EXPECT_EQ(edit(c.edit)->Text(), std::to_string(lire(c)));
        edit(c.edit)->setText(c.texte);
        ok();
        EXPECT_FALSE(Form5->Visible()) << c.edit;
        EXPECT_EQ(lire(c), c.attendu) << c.edit;
        // Nothing but that value changed.
        const Instantane apres = instantane();
        int differences = 0;
        for (std::size_t i = 0; i < avant.size(); ++i)
            differences += avant[i] != apres[i];
        // At most one and not exactly one, since the value typed may be the one already there.
        // Every parameter takes one byte, so one changed value is one differing byte.
        EXPECT_LE(differences, 1) << c.edit;
    }
    EXPECT_TRUE(boites().empty());
}

TEST_F(FenetreParametres, OkWithoutTypingKeepsEveryValue)
{
    // Values that only survive the trip through text if signs are handled per kind: -1 must stay
    // negative, and 200 must not turn into -56.
    seuils_phase[0] = -1;
    tables_pions_phase[4][16] = 200;
    const Instantane avant = instantane();
    ouvrir();
    ok();
    EXPECT_EQ(instantane(), avant);
    EXPECT_FALSE(Form5->Visible());
}

TEST_F(FenetreParametres, BadEditIsRefusedAndChangesNothing)
{
    struct Cas {
        const char* edit;
        const char* texte;
        const char* nomme;
    };
    // The range depends on the edit: 200 is refused for a threshold but would be valid in a table,
    // and -1 the other way round. 4294967297 is 2^32 + 1, which would pass as 1 if cut to 32 bits.
    // Spaces are allowed around a number, not inside it.
    const Cas cas[] = {
        {"Edit4", "", "« Début par défaut », case 32 : «  »"},
        {"Edit54", "abc", "« Milieu par défaut », case 32"},
        {"Edit107", "300", "« Préfinale par défaut », case 29 : « 300 » n'est pas un nombre entier de 0 à 255"},
        {"Edit154", "-1", "« Finale par défaut », case 32"},
        {"Edit204", "0x10", "« Début variante type 1 », case 32"},
        {"Edit414", "12a", "« Milieu variante type 2 », case 1"},
        {"Edit326", "4294967297", "« Début variante type 2 », case 32"},
        {"phase0_bas", "-", "Seuil « Début de partie »"},
        {"phase1_bas", "200", "Seuil « Milieu de partie » : « 200 » n'est pas un nombre entier de -128 à 127"},
        {"Edit305", "-129", "Variante type 1, case possiblement blanche n° 2"},
        {"Edit437", "1 2", "Variante type 2, case possiblement noire n° 7"},
        {"Edit321", "7.5", "Temps d'avance de « Milieu par défaut »"},
        {"Edit439", "++3", "Temps d'avance de « Milieu variante type 2 »"},
    };
    for (const Cas& c : cas) {
        // Forgets the previous case's message, so that exactly one box can be expected for this
        // one.
        ScriptDialogues::Reset();
        const Instantane avant = instantane();
        ouvrir();
        // A sound change typed elsewhere is not applied either.
        edit("Edit42")->setText(tables_pions_phase[0][1] == 5 ? "6" : "5");
        // Edit42 was given a number that differs from the live one, so storing it would show in
        // the snapshot even though the fault is in another edit.
        edit(c.edit)->setText(c.texte);
        ok();
        EXPECT_EQ(instantane(), avant) << c.edit << " " << c.texte;
        EXPECT_TRUE(Form5->Visible()) << c.edit;
        EXPECT_EQ(edit(c.edit)->Text(), c.texte);
        const std::vector<std::string> b = boites();
        ASSERT_EQ(b.size(), 1u) << c.edit;
        EXPECT_NE(b[0].find(c.nomme), std::string::npos) << b[0];
        EXPECT_NE(b[0].find("Aucun paramètre n'a été changé."), std::string::npos) << b[0];
        // A refused OK leaves the window open with the text as typed; Cancel closes it before the
        // next case.
        annuler();
    }
}

TEST_F(FenetreParametres, SaveWritesTheLiveValuesThroughTheDialog)
{
    // Read before anything is saved, as the reference for every byte the test does not change.
    const std::string defaut = lire(fichier("defaut.par"));
    const fs::path cible = fichier("essai.par");
    ouvrir();
    // OK with nothing typed must not disturb the values, or the file written later would differ
    // from defaut.par in more than two bytes.
    ok();
    tables_pions_phase[3][5] = 77;
    poids_temps[1] = -4;
    ouvrir();
    edit("Edit187")->setText("123");   // typed, not confirmed: the file gets the live value

    ScriptDialogues::PushFile(cible.string());
    f->Sauverlesparamtres1->Click();
    ASSERT_NE(ScriptDialogues::Last(), nullptr);
    const ShownDialogue d = *ScriptDialogues::Last();
    EXPECT_EQ(d.kind, ShownDialogue::SaveFile);
    EXPECT_EQ(d.filter, "parameters (*.par)|*.PAR| ");
    EXPECT_EQ(d.defaultExt, "par");
    EXPECT_EQ(fs::path(d.initialDir), dossier_programme() / "Parametres");
    // The dialog opens in Parametres, but afterwards both the current folder and the dialog's own
    // starting folder are the program's again.
    EXPECT_EQ(fs::path(GetCurrentDir()), dossier_programme());
    EXPECT_EQ(fs::path(f->SaveDialog1->InitialDir()), dossier_programme());

    const std::string ecrit = lire(cible);
    ASSERT_EQ(ecrit.size(), std::size_t(taille_fichier_parametres));
    // A table takes 33 bytes in the file, entry 0 included, so entry 5 of table 3 is at 3 x 33 + 5
    // = 104. The cast is needed because char may be signed.
    EXPECT_EQ(std::uint8_t(ecrit[3 * 33 + 5]), 77);
    // The weights start after the tables, thresholds and square lists: 8 x 33 + 3 + 4 x 7 = 295.
    EXPECT_EQ(std::int8_t(ecrit[295 + 1]), -4);
    // Everything else as the file the parameters came from, the uninterpreted tail included.
    std::string attendu = defaut;
    attendu[3 * 33 + 5] = char(77);
    attendu[295 + 1] = char(-4);
    EXPECT_EQ(ecrit, attendu);

    // A bare name is saved in the folder the dialog showed; the default extension is added.
    ScriptDialogues::PushFile("nu");
    f->Sauverlesparamtres1->Click();
    EXPECT_TRUE(fs::exists(fichier("nu.par")));
    EXPECT_EQ(fs::path(GetCurrentDir()), dossier_programme());

    // Cancel writes nothing.
    ScriptDialogues::PushCancel();
    f->Sauverlesparamtres1->Click();
    // No message from any of the three saves, the cancelled one included.
    EXPECT_TRUE(boites().empty());
}

TEST_F(FenetreParametres, SaveRefusedLeavesTheOldFile)
{
    const fs::path cible = fichier("garde.par");
    ecrire_octets(cible, "ancien");
    // Read-only, so opening it for writing fails while the test can still read it back.
    fs::permissions(cible, fs::perms::owner_read);
    ScriptDialogues::PushFile(cible.string());
    f->Sauverlesparamtres1->Click();
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    fs::permissions(cible, fs::perms::owner_all);
    EXPECT_EQ(lire(cible), "ancien");
    EXPECT_EQ(fs::path(GetCurrentDir()), dossier_programme());
}

TEST_F(FenetreParametres, LoadReplacesTheLiveValuesOrRefusesTheFile)
{
    std::string octets(taille_fichier_parametres, '\0');
    // Neighbouring bytes differ and a value comes back only after 256 bytes, so a block loaded at
    // a slightly wrong offset is noticed. Byte 0 is 3, byte 1 is 10, and byte 37 is 262 cut to 6.
    for (int i = 0; i < taille_fichier_parametres; ++i)
        octets[i] = char((i * 7 + 3) & 0xFF);
    ecrire_octets(fichier("autre.par"), octets);

    ScriptDialogues::PushFile(fichier("autre.par").string());
    f->Chargerdesparamtres1->Click();
    EXPECT_TRUE(boites().empty());
    ASSERT_NE(ScriptDialogues::Last(), nullptr);
    EXPECT_EQ(ScriptDialogues::Last()->kind, ShownDialogue::OpenFile);
    EXPECT_EQ(ScriptDialogues::Last()->filter, "parameters (*.par)|*.PAR| ");
    EXPECT_EQ(fs::path(GetCurrentDir()), dossier_programme());
    EXPECT_EQ(fs::path(f->OpenDialog1->InitialDir()), dossier_programme());
    const Instantane charge = instantane();
    // Only the interpreted part is compared; the file goes on beyond the end of the snapshot.
    EXPECT_TRUE(std::equal(charge.begin(), charge.end(), octets.begin(),
                           [](std::uint8_t a, char b) { return a == std::uint8_t(b); }));

    // A file too short, a folder and a missing file are refused and change nothing.
    ecrire_octets(fichier("court.par"), std::string(100, '\1'));
    fs::create_directories(fichier("dossier.par"));
    for (const char* nom : {"court.par", "dossier.par", "absent.par"}) {
        ScriptDialogues::Reset();
        ScriptDialogues::PushFile(fichier(nom).string());
        f->Chargerdesparamtres1->Click();
        EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"}) << nom;
        // Compared with the values of the successful load, so a short file must not be applied in
        // part.
        EXPECT_EQ(instantane(), charge) << nom;
        EXPECT_EQ(fs::path(GetCurrentDir()), dossier_programme()) << nom;
    }
    fs::remove(fichier("dossier.par"));
}

TEST_F(FenetreParametres, SavedFileLoadsBackTheSameValues)
{
    ouvrir();
    edit(nom_case_grille(6, 17))->setText("222");
    edit("phase0_bas")->setText("-7");
    edit("Edit309")->setText("31");
    ok();
    const Instantane voulu = instantane();
    ScriptDialogues::PushFile(fichier("aller.par").string());
    f->Sauverlesparamtres1->Click();

    // Wipes the tables and one threshold, so a load that did nothing could not pass. Entry 0 of
    // each table is wiped too and has to come back from the file.
    std::memset(tables_pions_phase, 0, sizeof tables_pions_phase);
    seuils_phase[0] = 0;
    ScriptDialogues::PushFile(fichier("aller.par").string());
    f->Chargerdesparamtres1->Click();
    EXPECT_EQ(instantane(), voulu);
    // The edits are filled at opening, so this shows the loaded values reaching the window as well
    // as memory.
    ouvrir();
    EXPECT_EQ(edit(nom_case_grille(6, 17))->Text(), "222");
    EXPECT_EQ(edit("phase0_bas")->Text(), "-7");
    EXPECT_EQ(edit("Edit309")->Text(), "31");
}

TEST_F(FenetreParametres, ScreenshotOfTheWindow)
{
    // The window is maximized by default; it is made normal so that the bounds set below give the
    // picture a fixed size.
    Form5->setWindowState(wsNormal);
    ouvrir();
    Form5->SetBounds(0, 0, 812, 567);
    Application->ProcessMessages();
    photographier(Form5, "parametres.png");
}

} // namespace
} // namespace essai
