// Game files: the bytes written, the settings and their defaults, "Sauver" and "Ouvrir" with
// their dialogs, files refused whole, and the automatic save brought back after "Quitter".
#include "support_partie.h"

#include <functional>

namespace essai {
namespace {

// Copying with memcpy lets the offset be unaligned and avoids reading the string through an int
// pointer. The bytes are taken in the machine's own order, just as the record lies in memory.
// There is no length check, so i + 4 must not pass the end of o.
std::int32_t i32(const std::string& o, std::size_t i)
{
    std::int32_t v;
    std::memcpy(&v, o.data() + i, 4);
    return v;
}

// Overwrites four bytes in place and never lengthens the string, so the altered file keeps its
// exact size and the length check is not what refuses it.
void poser_i32(std::string& o, std::size_t i, std::int32_t v) { std::memcpy(o.data() + i, &v, 4); }

// Offsets of the layout.
constexpr std::size_t entree = 88;
// The settings lie inside the last two entries of the record. 253 * 88 + 36 = 22300, so the
// minutes and the table size take the place of entry 253's two clocks. 254 * 88 + 34 = 22386, so
// language, level, period and limit take entry 254's from-square, to-square and clocks. The shown
// half-move and the side to move follow the 255 entries, at 255 * 88 = 22440 and 22441, which
// makes 22442 bytes in all.
constexpr std::size_t o_nb_minutes = 22300, o_taille = 22304, o_langue = 22386, o_niveau = 22387,
                      o_periode = 22388, o_limite = 22392, o_coup = 22440, o_trait = 22441;

// Adds to the played game what these tests share: known settings, the two menu commands with a
// scripted answer, and a snapshot that shows whether a failed command changed anything.
class Fichiers : public PartieEnCours {
protected:
    // Sets the settings that a file keeps to recognisable values.
    void regler(std::uint8_t niveau_, int minutes, std::int32_t periode, std::int32_t limite,
                std::int16_t taille, int langue_item)
    {
        // No level item is ticked afterwards, so a level item found ticked later comes from the
        // code under test and not from the start-up.
        decocher_niveaux(f);
        niveau = niveau_;
        // The edit has to agree with nb_minutes, because a save reads the minutes from the edit
        // and would replace a different value in the global.
        f->Nbminutes->setText(std::to_string(minutes));
        temps_periode = periode;
        temps_limite = limite;
        taille_hachage = taille;
        nb_minutes = minutes;
        langue = static_cast<std::uint8_t>(langue_item);
        // Exactly one language item stays ticked. A save takes the language from that item, so
        // setting langue alone would not be enough.
        for (int l = 0; l < 6; ++l)
            article_langue(f, l)->setChecked(l == langue_item);
    }

    void sauver_par_menu(const std::string& chemin)
    {
        // The answer must be queued before the click, since the dialog opens and is answered
        // inside the handler.
        ScriptDialogues::PushFile(chemin);
        f->Sauver1->OnClick();
    }

    void ouvrir_par_menu(const std::string& chemin)
    {
        ScriptDialogues::PushFile(chemin);
        f->Ouvrir1->OnClick();
    }

    // Everything of the game that a refused file must leave as it was.
    struct Etat {
        // The whole record as raw bytes, so that a change in any entry, spare bytes and byte 0 of
        // entry 0 included, makes two snapshots differ.
        std::string record;
        std::uint8_t coup, camp, niv, lang;
        std::int32_t dernier, periode, limite, minutes;
        std::int16_t taille;
        std::vector<std::string> liste;
        int selection;
        std::string plateau, noms, minutes_affichees, dossier;
        std::vector<std::string> niveaux_coches;
        // The default comparison covers every member, so a field added to the struct is compared
        // without further work.
        bool operator==(const Etat&) const = default;
    };
    Etat etat()
    {
        // The values are matched to the members by position. A new member needs its value at the
        // same place in this list, or the ones after it shift.
        Etat e{std::string(reinterpret_cast<const char*>(historique_partie), sizeof historique_partie),
               coup_courant, trait, niveau, langue, dernier_coup, temps_periode, temps_limite,
               nb_minutes, taille_hachage, lignes_liste(f->ListBox1), f->ListBox1->ItemIndex(),
               std::string(reinterpret_cast<const char*>(damier_affiche), sizeof damier_affiche),
               f->Nom_blanc->Caption() + "/" + f->Nom_noir->Caption(), f->Nbminutes->Text(),
               GetCurrentDir(),
               coches({f->Dbutant1, f->Niveau01, f->Niveau02, f->Niveau03, f->Niveau04, f->Niveau05,
                       f->Niveau06, f->Niveau07, f->Niveau081, f->N150coupsen3mn1,
                       f->N250coupsen5mn1, f->N350coupsen10mn1, f->N450coupsen30mn1,
                       f->N550coupsen1h1, f->N650coupsen2h1, f->N7longlong1, f->N8Autre1})};
        return e;
    }
};

TEST_F(Fichiers, SavedFileIsTheRecordWithItsSettingsAndLeavesTheRecordInMemory)
{
    jouer_partie(7);
    // Period 12 * 55 = 660 and limit 12 * 60 - 2 = 718. All six settings differ from one another,
    // so two fields swapped in the file would be noticed.
    regler(18, 12, 12 * 55, 12 * 60 - 2, 350, 1);
    // Entries 253 and 254 hold values of an earlier, longer game: the save must not touch them.
    historique_partie[253].temps_blancs = 1111;
    // In the file this clock's place is taken by the table size, and the white clock's by the
    // minutes. A save that stored the settings directly in the record would lose both values.
    historique_partie[253].temps_noirs = 2222;
    historique_partie[254].depart = 17;
    historique_partie[254].arrivee = 21;
    historique_partie[254].temps_blancs = 3333;
    historique_partie[254].temps_noirs = -4444;
    historique_partie[200].libre[1] = 0x5A;   // spare bytes go out as the record holds them
    // Taken before the save, as the reference both for the bytes of the file and for the record
    // that must be left in memory.
    const std::string avant(reinterpret_cast<const char*>(historique_partie), sizeof historique_partie);

    const std::string chemin = fichier_partie("sept");
    sauver_par_menu(chemin);
    EXPECT_TRUE(boites().empty());

    const std::string o = lire(chemin);
    // An ASSERT, because the reads below use fixed offsets and would run past the end of a shorter
    // file.
    ASSERT_EQ(o.size(), 22442u);
    EXPECT_EQ(std::uint8_t(o[0]), 7);         // the last half-move in entry 0's byte 0
    EXPECT_EQ(std::uint8_t(o[o_coup]), 7);
    EXPECT_EQ(std::uint8_t(o[o_trait]), 1);   // black to move
    EXPECT_EQ(i32(o, o_nb_minutes), 12);
    EXPECT_EQ(i32(o, o_taille), 350);
    EXPECT_EQ(std::uint8_t(o[o_langue]), 1);
    EXPECT_EQ(std::uint8_t(o[o_niveau]), 18);
    EXPECT_EQ(i32(o, o_periode), 660);
    EXPECT_EQ(i32(o, o_limite), 718);
    // Every other byte is the record as it lies in memory.
    std::string attendu = avant;
    // The one byte of entry 0 that differs from memory: the file has the last half-move where the
    // record has the off-board mark.
    attendu[0] = 7;
    // The settings were checked one by one above, so their bytes are copied from the file to leave
    // them out of the comparison: 8 bytes for minutes and table size, then 10 for language, level,
    // period and limit (1 + 1 + 4 + 4).
    std::memcpy(attendu.data() + o_nb_minutes, o.data() + o_nb_minutes, 8);
    std::memcpy(attendu.data() + o_langue, o.data() + o_langue, 10);
    EXPECT_TRUE(o.compare(0, attendu.size(), attendu) == 0);

    // Entry 3 as written: the position after 22x13-18, the move, its clocks and names.
    FichePosition e3;
    // Entry n holds the position after half-move n and entry 0 the starting one, so the third
    // half-move is found at 3 * 88 = 264.
    std::memcpy(&e3, o.data() + 3 * entree, entree);
    EXPECT_EQ(e3.depart, 22);
    EXPECT_EQ(e3.arrivee, 18);
    EXPECT_EQ(e3.nb_prises, 1);
    EXPECT_EQ(e3.damier[13], vide);
    EXPECT_EQ(e3.damier[18], pion_blanc);
    EXPECT_EQ(e3.temps_blancs, 30);
    EXPECT_EQ(e3.temps_noirs, 60);
    EXPECT_STREQ(e3.nom_blancs, "Inconnu");
    EXPECT_STREQ(e3.nom_noirs, "Tavelin");
    EXPECT_EQ(e3.couleur_ordinateur, 1);

    // In memory: byte 0 back to 10, entries 253 and 254 untouched.
    EXPECT_EQ(historique_partie[0].damier[0], hors_damier);
    // Starts at entry 1 because byte 0 of entry 0 has its own check just above.
    EXPECT_EQ(std::memcmp(historique_partie + 1, avant.data() + entree, sizeof historique_partie - entree), 0);
    EXPECT_EQ(historique_partie[254].temps_noirs, -4444);
    EXPECT_EQ(langue, 1);   // taken from the checked item
}

// The minutes typed in the edit go into the file, not the value read at the last level change.
TEST_F(Fichiers, SaveTakesTheMinutesFromTheEdit)
{
    jouer_partie(2);
    regler(18, 12, 12 * 55, 12 * 60 - 2, 100, 0);
    // Only the edit changes here, while nb_minutes still holds 12. Both the global and the file
    // must end up with 25.
    f->Nbminutes->setText("25");
    const std::string chemin = fichier_partie("minutes");
    sauver_par_menu(chemin);
    EXPECT_EQ(nb_minutes, 25);
    EXPECT_EQ(i32(lire(chemin), o_nb_minutes), 25);
}

TEST_F(Fichiers, SaveDialogStartsInSauveAndComesBack)
{
    const std::string depart = GetCurrentDir();
    fs::create_directories(dossier_parties());
    // The name has no extension on purpose: the file must appear with the dialog's default one, as
    // sans_extension.dam.
    ScriptDialogues::PushFile("sans_extension");
    f->save();
    const ShownDialogue* d = ScriptDialogues::Last();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, ShownDialogue::SaveFile);
    EXPECT_EQ(d->filter, "Fichiers Tavelin (*.dam)|*.DAM| ");
    EXPECT_EQ(d->initialDir, dossier_parties());
    EXPECT_EQ(d->defaultExt, "dam");
    EXPECT_EQ(GetCurrentDir(), depart);
    // The dialog's own starting folder is put back too, although it was the game folder while the
    // dialog was open.
    EXPECT_EQ(f->SaveDialog1->InitialDir(), depart);
    EXPECT_EQ(lire(dossier_parties() + "/sans_extension.dam").size(), 22442u);
    fs::remove(dossier_parties() + "/sans_extension.dam");

    // Cancelling leaves by another path, and that path has to restore the current folder as well.
    ScriptDialogues::PushCancel();
    f->save();
    EXPECT_EQ(GetCurrentDir(), depart);
}

// A folder longer than the path buffers is still the one saved into and come back to.
TEST_F(Fichiers, LongFolderPathsAreKeptWhole)
{
    fs::path profond = dossier_programme();
    // Eight levels of 40 letters and a separator add 8 * 41 = 328 characters, while each single
    // name stays short enough for usual file systems.
    for (int i = 0; i < 8; ++i)
        profond /= std::string(40, char('a' + i));
    fs::create_directories(profond / "Sauve");
    // Save and open look for "Sauve" below the current folder, so moving there is what makes them
    // work with the long path.
    ASSERT_TRUE(SetCurrentDir(profond.string()));
    ScriptDialogues::PushFile("loin");
    f->save();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(GetCurrentDir(), profond.string());
    EXPECT_TRUE(fs::exists(profond / "Sauve" / "loin.dam"));
    ScriptDialogues::PushFile("loin.dam");
    f->ouvre();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(GetCurrentDir(), profond.string());
    // The process has to step out first, or its current folder would be deleted under it. Removing
    // the outermost folder, the one named with the letter a, then takes the whole chain.
    SetCurrentDir(dossier_programme().string());
    fs::remove_all(dossier_programme() / std::string(40, 'a'));
}

TEST_F(Fichiers, AFailedSaveKeepsTheOldFileAndTheGame)
{
    jouer_partie(4);
    const std::string chemin = fichier_partie("ancien");
    // Besides making the old file, this first save brings the minutes and the language in line
    // with the edit and the menu, so the refused saves below have no reason to change them.
    sauver_par_menu(chemin);
    const std::string ancien = lire(chemin);
    jouer_partie(2);
    const Etat avant = etat();

    // A read-only file is refused with the save's box and stays whole, read-only.
    fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    sauver_par_menu(chemin);
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_EQ(lire(chemin), ancien);
    EXPECT_EQ(fs::status(chemin).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The snapshot includes byte 0 of the record, so this also shows that a save that fails does
    // not leave the last half-move there.
    EXPECT_TRUE(etat() == avant);

    // A folder where the file would go is refused the same way.
    ScriptDialogues::Reset();
    const std::string dossier = fichier_partie("dossier");
    fs::create_directories(dossier);
    sauver_par_menu(dossier);
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_TRUE(fs::is_directory(dossier));
    EXPECT_TRUE(etat() == avant);
    fs::remove_all(dossier);
    // Write access is given back so that the file can be replaced or deleted afterwards.
    fs::permissions(chemin, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Fichiers, OpeningBringsBackTheShownHalfMoveTheListAndTheSettings)
{
    jouer_partie(10);
    // Gives the entry of half-move 10 another white name while entry 3 keeps "Inconnu". The
    // captions after opening then tell which entry the names were read from.
    ecrire_nom(nom_blancs, "Zoé");
    memoriser_position();
    // Set by hand instead of navigating back: the last half-move stays 10, so the file holds a
    // shown half-move that is not the last one. After three half-moves black is to move.
    coup_courant = 3;   // shown after going back
    trait = 1;
    // Table size 350 and language 5 go into the file only so that opening can be seen to ignore
    // them.
    regler(18, 12, 660, 718, 350, 5);
    const std::string chemin = fichier_partie("dix");
    sauver_par_menu(chemin);

    // A fresh game in French with another level and size.
    f->remplir();
    f->ListBox1->Clear();
    f->Niveau02Click();
    f->N3Mo1Click();
    f->Franais1Click();
    ouvrir_par_menu(chemin);
    EXPECT_TRUE(boites().empty());

    EXPECT_EQ(coup_courant, 3);
    EXPECT_EQ(dernier_coup, 10);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(historique_partie[0].damier[0], hors_damier);
    // The comparison skips byte 0, which is no square, and covers squares 1 to 32.
    EXPECT_EQ(std::memcmp(damier_affiche + 1, historique_partie[3].damier + 1, 32), 0);
    EXPECT_EQ(temps_blancs, 30);
    EXPECT_EQ(temps_noirs, 60);
    // All ten half-moves are listed although the third is shown. The list numbers squares
    // differently from the record: entry 3 stores 22 to 18 and is written 23x19.
    EXPECT_EQ(lignes_liste(f->ListBox1),
              (std::vector<std::string>{" 1.24-20 12-16", " 2.23x19 11-15", " 3.22-18 10-14",
                                        " 4.21-17 09x13", " 5.28-24 08-12"}));
    // Ten half-moves fill five lines, and the last line is selected, not the line of the half-move
    // shown.
    EXPECT_EQ(f->ListBox1->ItemIndex(), 4);
    EXPECT_EQ(f->Nom_blanc->Caption(), "Inconnu");   // the names of the shown entry
    EXPECT_EQ(f->B3D->Caption(), "Inconnu");
    EXPECT_EQ(f->Nom_noir->Caption(), "Tavelin");
    EXPECT_EQ(f->N3D->Caption(), "Tavelin");
    EXPECT_EQ(niveau, 18);
    EXPECT_EQ(coches({f->Niveau02, f->N8Autre1}), std::vector<std::string>{"N8Autre1"});
    EXPECT_EQ(f->Nbminutes->Text(), "12");
    EXPECT_EQ(temps_periode, 660);
    // Opening keeps the table size, its menu and the interface language.
    EXPECT_EQ(taille_hachage, 200);
    EXPECT_TRUE(f->N3Mo1->Checked());
    EXPECT_EQ(langue, 0);
    EXPECT_EQ(coches({f->Franais1, f->English1, f->Nederlands1, f->Portugues1, f->Espanol1, f->Italiano1}),
              std::vector<std::string>{"Franais1"});
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
    EXPECT_EQ(reflexion_adverse_bloquee, 1);
    EXPECT_EQ(arret, 1);

    // Forward navigation reaches the last half-move, with the side to move after it; the names
    // shown go with it.
    f->Aller_fin();
    // Entries 4 to 10 must have been loaded as well, not just the shown one. An even number of
    // half-moves gives the move back to white.
    EXPECT_EQ(coup_courant, 10);
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(f->Nom_blanc->Caption(), "Inconnu");
    // This entry came from the file with "Zoé". Going forward wrote the names on display over it.
    EXPECT_STREQ(historique_partie[10].nom_blancs, "Inconnu");
}

TEST_F(Fichiers, OddLastHalfMoveGetsAHalfLineAndTheEndSideIsRight)
{
    jouer_partie(7);
    const std::string chemin = fichier_partie("sept");
    sauver_par_menu(chemin);
    f->remplir();
    // Deliberately the wrong side: after seven half-moves black is to move, so the 1 expected at
    // the end cannot come from this leftover value.
    trait_dernier_coup = 0;   // as the game before the load left it
    ouvrir_par_menu(chemin);
    EXPECT_EQ(lignes_liste(f->ListBox1),
              (std::vector<std::string>{" 1.24-20 12-16", " 2.23x19 11-15", " 3.22-18 10-14",
                                        " 4.21-17"}));
    // Seven half-moves need four lines, the last one with white's move alone, hence index 3.
    EXPECT_EQ(f->ListBox1->ItemIndex(), 3);
    // Two steps back, from 7 to 5, give Aller_fin a way to go. Without them the side to move would
    // simply be the one restored by opening.
    f->reprise();
    f->reprise();
    f->Aller_fin();
    EXPECT_EQ(trait, 1);
}

TEST_F(Fichiers, GameSavedAtTheStartReopensWithAnEmptyList)
{
    const std::string chemin = fichier_partie("debut");
    sauver_par_menu(chemin);
    // Fills the list and moves the counters away from 0, so that the zeros checked below come from
    // the file.
    jouer_partie(3);
    ouvrir_par_menu(chemin);
    EXPECT_EQ(f->ListBox1->Count(), 0);
    EXPECT_EQ(dernier_coup, 0);
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(damier_affiche[21], pion_blanc);
}

TEST_F(Fichiers, StoredTimesOfZeroGiveTheDefaultSettings)
{
    jouer_partie(2);
    regler(18, 12, 660, 718, 0, 3);
    const std::string chemin = fichier_partie("zero");
    sauver_par_menu(chemin);
    for (std::size_t champ : {o_periode, o_limite}) {
        std::string o = lire(chemin);
        // A time of 0 is not an error like a negative one: the file is still accepted, but its
        // level, minutes, period, limit and language give way to the defaults.
        poser_i32(o, champ, 0);
        ecrire_octets(chemin, o);
        // Neither the stored level 18 nor the default 5, so a level left untouched by the load
        // would show.
        niveau = 2;
        ASSERT_TRUE(charger_partie(chemin.c_str()));
        EXPECT_EQ(temps_periode, 160) << champ;
        // The same relation as in the other settings here: 3 minutes give 3 * 60 - 2 = 178.
        EXPECT_EQ(temps_limite, 178);
        EXPECT_EQ(nb_minutes, 3);
        EXPECT_EQ(niveau, 5);
        // The file was saved with language 3, so this 1 belongs to the defaults.
        EXPECT_EQ(langue, 1);
        EXPECT_EQ(taille_hachage, 0);   // the size keeps the value read
    }
}

TEST_F(Fichiers, LastHalfMoveIsAtLeastTheShownOne)
{
    jouer_partie(5);
    const std::string chemin = fichier_partie("cinq");
    sauver_par_menu(chemin);
    std::string o = lire(chemin);
    // Byte 0 now claims no half-move at all while the shown one is still 5. The loader raises the
    // last to the shown one instead of refusing the file.
    o[0] = 0;
    ecrire_octets(chemin, o);
    ouvrir_par_menu(chemin);
    EXPECT_EQ(coup_courant, 5);
    EXPECT_EQ(dernier_coup, 5);
}

// Files that are not exactly a game file, or hold a value the game cannot use, are refused whole
// by "Ouvrir" with the state as it was.
TEST_F(Fichiers, RefusedFilesChangeNothing)
{
    jouer_partie(6);
    // Settings the loader accepts, so that each refusal below is due to the alteration and not to
    // the model file.
    regler(5, 3, 160, 178, 100, 0);
    const std::string modele_chemin = fichier_partie("modele");
    sauver_par_menu(modele_chemin);
    const std::string modele = lire(modele_chemin);
    // The game in memory is moved away from what the model holds (half-move 6, third line
    // selected). Even a load of unaltered parts would then show in the snapshot.
    coup_courant = 4;
    f->ListBox1->setItemIndex(1);

    struct Cas {
        const char* nom;
        // Changes a fresh copy of the model, so no case inherits the damage of the one before.
        std::function<void(std::string&)> alterer;
    };
    // Inside an entry the board takes bytes 0 to 32, then come captures at 33, from-square at 34,
    // to-square at 35, the clocks at 36 and 40, two names of 20 bytes at 44 and 64, and the
    // computer's colour at 84. So 4 * entree + 34 is the from-square of half-move 4. Code 10 is
    // valid in memory only in byte 0, which is why it is tried on square 32. Apart from the last
    // case, the altered entries lie within the six half-moves played.
    const Cas cas[] = {
        {"empty", [](std::string& o) { o.clear(); }},
        {"short by one", [](std::string& o) { o.pop_back(); }},
        {"long by one", [](std::string& o) { o += '\0'; }},
        {"twice as long", [](std::string& o) { o += o; }},
        {"last half-move 255", [](std::string& o) { o[0] = char(255); }},
        {"shown half-move 255", [](std::string& o) { o[o_coup] = char(255); }},
        {"side 2", [](std::string& o) { o[o_trait] = 2; }},
        {"square code 5", [](std::string& o) { o[2 * entree + 7] = 5; }},
        {"square code 10 in entry 0", [](std::string& o) { o[32] = 10; }},
        {"from-square 33", [](std::string& o) { o[4 * entree + 34] = 33; }},
        {"to-square 200", [](std::string& o) { o[6 * entree + 35] = char(200); }},
        {"13 captures", [](std::string& o) { o[3 * entree + 33] = 13; }},
        {"computer colour 2", [](std::string& o) { o[5 * entree + 84] = 2; }},
        {"white name without end", [](std::string& o) { std::memset(o.data() + entree + 44, 'A', 20); }},
        {"black name without end", [](std::string& o) { std::memset(o.data() + 64, 'B', 20); }},
        {"level 19", [](std::string& o) { o[o_niveau] = 19; }},
        {"language 6", [](std::string& o) { o[o_langue] = 6; }},
        {"table size 123", [](std::string& o) { poser_i32(o, o_taille, 123); }},
        {"negative period", [](std::string& o) { poser_i32(o, o_periode, -5); }},
        {"negative limit", [](std::string& o) { poser_i32(o, o_limite, -5); }},
        {"negative minutes", [](std::string& o) { poser_i32(o, o_nb_minutes, -1); }},
        {"too many minutes", [](std::string& o) { poser_i32(o, o_nb_minutes, 100000); }},
        {"longest period", [](std::string& o) { poser_i32(o, o_periode, INT32_MAX); }},
        {"longest limit", [](std::string& o) { poser_i32(o, o_limite, INT32_MAX); }},
        {"period beyond any level", [](std::string& o) { poser_i32(o, o_periode, 9999 * 60 + 1); }},
        {"negative white clock", [](std::string& o) { poser_i32(o, 3 * entree + 36, -1); }},
        {"black clock beyond a year", [](std::string& o) { poser_i32(o, 5 * entree + 40, 366 * 86400 + 1); }},
        {"lowest black clock", [](std::string& o) { poser_i32(o, 2 * entree + 40, INT32_MIN); }},
        {"shown half-move beyond last, bad entry", [](std::string& o) {
             // Shown half-move 9 against a last one of 6: the entries to check must run up to the
             // larger of the two.
             o[o_coup] = 9;
             o[8 * entree + 40] = 0;
             // Square 1 of entry 9 gets an unknown piece code. A check that stopped at entry 6
             // would miss it and then show this board.
             o[9 * entree + 1] = 7;
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::string o = modele;
        c.alterer(o);
        const std::string chemin = fichier_partie("refuse");
        ecrire_octets(chemin, o);
        // Taken again for each case, so a failure is reported for the file that caused it and does
        // not spread to the following ones.
        const Etat avant = etat();
        ScriptDialogues::Reset();
        ouvrir_par_menu(chemin);
        EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
        EXPECT_TRUE(etat() == avant);
        // An absolute check beside the comparison: had byte 0 already been wrong before the call,
        // two equal snapshots would not reveal it.
        EXPECT_EQ(historique_partie[0].damier[0], hors_damier);
    }

    // A file that is not there is refused the same way.
    ScriptDialogues::Reset();
    const Etat avant = etat();
    ouvrir_par_menu(dossier_parties() + "/absent.dam");
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_TRUE(etat() == avant);
}

// The largest times a file may hold, late in a game, keep the computer's time allocation in
// range; beyond them a file is refused (the sanitizer build catches any overflow).
TEST_F(Fichiers, TheLongestTimesAFileMayHoldLeaveTheTimeAllocationInRange)
{
    jouer_partie(4);
    const std::string chemin = fichier_partie("temps");
    sauver_par_menu(chemin);
    const std::string modele = lire(chemin);
    // 9999 minutes are 599940 seconds, and 366 days are 31622400. Both are the highest values
    // still accepted; one second more is refused.
    constexpr std::int32_t plus_long = 9999 * 60, un_an = 366 * 86400;
    const struct {
        std::int32_t periode, limite, horloge;
        bool accepte;
    } cas[] = {
        {plus_long, plus_long, un_an, true},
        {plus_long + 1, plus_long, 0, false},
        {INT32_MAX, plus_long, 0, false},
        {plus_long, INT32_MAX, 0, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.periode) + " " + std::to_string(c.limite));
        std::string o = modele;
        // Last and shown half-move both become 61, so that the allocation is computed for a late
        // stage without playing that far. The clocks must then be written in entry 61, the one
        // restored.
        o[0] = 61;
        o[o_coup] = 61;
        poser_i32(o, o_periode, c.periode);
        poser_i32(o, o_limite, c.limite);
        poser_i32(o, 61 * entree + 36, c.horloge);
        poser_i32(o, 61 * entree + 40, c.horloge);
        ecrire_octets(chemin, o);
        // Empties the list of boxes, so that the check below sees only what this load shows.
        ScriptDialogues::Reset();
        const bool lu = charger_partie(chemin.c_str());
        EXPECT_EQ(lu, c.accepte);
        // A refusal shows its box even when the loader is called directly, without the menu; an
        // accepted file shows none.
        EXPECT_EQ(boites().empty(), c.accepte);
        if (!lu)
            continue;
        // Brings the clocks of entry 61 into the globals. It has to come before the next line,
        // which reads temps_noirs.
        restaurer_position();
        horloge_debut_coup = temps_noirs;
        analyse_partie = 0;
        reflexion_continue = 0;
        secondes_imposees = 0;
        allouer_temps();
        // Large clocks must not push the target down to zero or below.
        EXPECT_GE(temps_cible, 1);
        EXPECT_EQ(temps_max, 5 * temps_cible);
        EXPECT_GE(limite_absolue, temps_limite);
    }
}

TEST_F(Fichiers, ValuesBeyondTheRecordedGameAreAccepted)
{
    jouer_partie(4);
    const std::string chemin = fichier_partie("au-dela");
    sauver_par_menu(chemin);
    std::string o = lire(chemin);
    // Code 9 would be refused in a played entry, but only four half-moves exist here, so entry 100
    // is not checked.
    o[100 * entree + 5] = 9;   // an entry no half-move reaches
    // Not every size is valid: 10 is one of the menu's sizes, whereas 123 is refused in the test
    // of refused files.
    poser_i32(o, o_taille, 10);
    o[o_niveau] = 9;
    ecrire_octets(chemin, o);
    ouvrir_par_menu(chemin);
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(dernier_coup, 4);
    EXPECT_EQ(niveau, 9);   // a level without an item: every level item unchecked
    EXPECT_TRUE(coches({f->Dbutant1, f->Niveau01, f->Niveau02, f->Niveau03, f->Niveau04, f->Niveau05,
                        f->Niveau06, f->Niveau07, f->Niveau081, f->N150coupsen3mn1,
                        f->N250coupsen5mn1, f->N350coupsen10mn1, f->N450coupsen30mn1,
                        f->N550coupsen1h1, f->N650coupsen2h1, f->N7longlong1, f->N8Autre1})
                    .empty());
}

TEST_F(Fichiers, CancellingOpenChangesNothing)
{
    jouer_partie(3);
    const Etat avant = etat();
    ScriptDialogues::PushCancel();
    f->ouvre();
    EXPECT_TRUE(etat() == avant);
    EXPECT_TRUE(boites().empty());
    // A cancelled dialog is still recorded, so its filter and folder can be checked without
    // opening a file.
    const ShownDialogue* d = ScriptDialogues::Last();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, ShownDialogue::OpenFile);
    EXPECT_EQ(d->filter, "Fichiers Tavelin (*.dam)|*.DAM| ");
    EXPECT_EQ(d->initialDir, dossier_parties());
}

// Resuming the automatic save: the table size and its menu come from the file (0 gives 100),
// the language stays the one in force.
TEST_F(Fichiers, ResumingTakesTheTableSizeFromTheFile)
{
    // The size stored, the size in force after resuming, and the menu item that must then be
    // ticked.
    struct Cas { std::int16_t stockee, attendue; TMenuItem* TForm1::*article; };
    for (const Cas& c : {Cas{0, 100, &TForm1::N15Mo1}, Cas{10, 10, &TForm1::N0Mo1},
                         Cas{2000, 2000, &TForm1::N30Mo1}}) {
        SCOPED_TRACE(c.stockee);
        f->remplir();
        jouer_partie(2);
        regler(2, 1, 5, 158, c.stockee, 5);
        // The name is relative, so the file goes to the current folder, where the resume looks for
        // it.
        ASSERT_TRUE(sauver_partie("last32.dam"));
        // Size, language and level are all moved away from the saved ones, so that each value
        // checked after the resume has a single possible source.
        f->N3Mo1Click();
        f->Franais1Click();
        f->Niveau05Click();
        f->reprendre_derniere_partie();
        EXPECT_EQ(taille_hachage, c.attendue);
        // The full list of size items is given so that a tick left on the earlier size would fail
        // the test too.
        EXPECT_EQ(coches({f->N0Mo1, f->N07Mo1, f->N15Mo1, f->N3Mo1, f->N5Mo1, f->N10Mo1, f->N15Mo2,
                          f->N30Mo1}),
                  std::vector<std::string>{(f->*c.article)->Name()});
        // The shift belongs to the table size and has to be recomputed with it; one kept from the
        // earlier size would no longer fit the table.
        EXPECT_EQ(decalage_hachage, decalage_pour_taille(c.attendue));
        EXPECT_EQ(langue, 0);
        EXPECT_TRUE(f->Franais1->Checked());
        EXPECT_EQ(coches({f->Niveau02, f->Niveau05}), std::vector<std::string>{"Niveau02"});
        EXPECT_EQ(f->Nbminutes->Text(), "1");
    }
}

TEST_F(Fichiers, ResumingWithoutAnAutomaticSaveKeepsTheFreshGame)
{
    // Other tests write this file, so it is removed here rather than assumed absent.
    fs::remove(dossier_programme() / "last32.dam");
    // The message box is the only effect expected: the start-up's level, empty list and opening
    // position stay.
    f->reprendre_derniere_partie();
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_TRUE(f->Niveau05->Checked());
    EXPECT_EQ(dernier_coup, 0);
    EXPECT_EQ(f->ListBox1->Count(), 0);
    EXPECT_EQ(damier_affiche[21], pion_blanc);
}

// "Quitter" writes the automatic save and ends the program; a restarted program that resumes it
// gets the game back where it was left.
TEST_F(Fichiers, QuitRestartAndResumeBringTheGameBack)
{
    jouer_partie(9);
    f->reprise();
    f->reprise();   // half-move 7 shown, black to move
    f->Edit2->setText("Anaïs");
    f->Edit3->setText("Tavelin");
    f->OKjoueurClick();
    f->niveau3();
    ASSERT_EQ(coup_courant, 7);
    const std::vector<std::string> liste = lignes_liste(f->ListBox1);
    // Byte 0 and the 32 squares, 33 bytes in all.
    const std::string plateau(reinterpret_cast<const char*>(damier_affiche), 33);

    // In this style the child process is forked and calls quitter() at once, with the game as it
    // stands in memory. The "threadsafe" style would run the test again from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The exit happens in the child, so this process goes on. What the child leaves behind is the
    // file on disk.
    EXPECT_EXIT(f->quitter(), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(fs::exists(dossier_programme() / "last32.dam"));

    // A new run: fresh windows and state, the start-up, then the resume of a 3D board button.
    const fs::path sauvegarde = dossier_programme() / "last32.dam";
    // Moved aside while the windows are torn down and built again, so that nothing done to
    // last32.dam in between can replace the save under test.
    fs::rename(sauvegarde, dossier_programme() / "last32.dam.garde");
    TearDown();
    // The restart takes place in the same process, so the globals would survive it. Clearing them
    // ensures that the game found later was read from the file.
    std::memset(historique_partie, 0, sizeof historique_partie);
    niveau = 0;
    Fenetre::SetUp();
    fs::rename(dossier_programme() / "last32.dam.garde", sauvegarde);
    ASSERT_TRUE(f->Introduction());
    // The start-up alone must give a new game; the saved one comes back only with the explicit
    // resume.
    ASSERT_EQ(dernier_coup, 0);
    f->reprendre_derniere_partie();
    EXPECT_TRUE(boites().empty());

    EXPECT_EQ(coup_courant, 7);
    EXPECT_EQ(dernier_coup, 9);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(damier_affiche), 33), plateau);
    EXPECT_EQ(lignes_liste(f->ListBox1)[0], liste[0]);
    // Nine half-moves make five lines, although only the seventh is shown.
    EXPECT_EQ(f->ListBox1->Count(), 5);
    EXPECT_EQ(f->Nom_blanc->Caption(), "Anaïs");
    // The level set by niveau3() before quitting, with its 10 minutes, instead of the start-up's
    // level 5.
    EXPECT_EQ(niveau, 13);
    EXPECT_TRUE(f->N350coupsen10mn1->Checked());
    EXPECT_FALSE(f->Niveau05->Checked());
    EXPECT_EQ(f->Nbminutes->Text(), "10");
    // Going to the end proves that the two half-moves taken back before quitting were saved too.
    // Nine is odd, so black is to move there as well.
    f->Aller_fin();
    EXPECT_EQ(coup_courant, 9);
    EXPECT_EQ(trait, 1);
}

} // namespace
} // namespace essai
