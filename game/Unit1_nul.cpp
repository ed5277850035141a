// Draw offers and resignation. The computer offers a draw with the panel Match_nul (decided after
// each of its searches); the player answers with its OK or Cancel. The player offers a draw with
// "Proposer nul" and the computer answers at once by a fixed rule; "Nul refusé" stays until the
// next board click. The resign controls, shown in a match, end the game for the computer.
#include "game/Unit1.h"


bool nul_accepte(int pieces, bool reflexion_sur_temps_adverse, std::int16_t score)
{
    if (pieces >= pieces_nul_refuse)
        return false;
    // The search on the player's time is made for the player: it must not see the player worse.
    // The computer's own search must not see the computer better.
    return reflexion_sur_temps_adverse ? score >= 0 : score <= 0;
}

void TForm1::relier_nul()
{
    BitBtn14->OnClick = [this] { BitBtn14Click(); };
    Annul_nul->OnClick = [this] { Annul_nulClick(); };
    Proposernul->OnClick = [this] { ProposernulClick(); };
    Nulrefus->OnClick = [this] { ProposernulClick(); };
    Abandon->OnClick = [this] { AbandonClick(); };
    Abandon1->OnClick = [this] { AbandonClick(); };
    Abandon2->OnClick = [this] { AbandonClick(); };
}

void TForm1::BitBtn14Click(TComponent*)
{
    Match_nul->setVisible(false);
    // A search under way has nothing left to decide: it stops and the game is drawn.
    arret = 1;
    fin_de_partie(this, 1);
}

void TForm1::Annul_nulClick(TComponent*)
{
    Match_nul->setVisible(false);
}

void TForm1::ProposernulClick(TComponent*)
{
    // The board shown: the engine's own counts belong to whatever position its last or running
    // search stands on.
    if (nul_accepte(pieces_sur(damier_affiche), reflexion_continue != 0, score_precedent)) {
        Nulrefus->setVisible(false);
        fin_de_partie(this, 1);
    } else {
        Nulrefus->setVisible(true);
    }
}

void TForm1::AbandonClick(TComponent*)
{
    arret = 1;
    fin_de_partie(this, 6);
    mode_partie = 0;
}
