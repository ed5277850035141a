// The two clocks: the timer runs the clock of a person to move, the engine sets the computer's
// while it searches, and in a rated match the time control ends the game on time.
//
// The turn stamps debut_tour_blancs/debut_tour_noirs keep the values of the day-of-month time
// base, as the rest of the game expects; the seconds of a turn are measured on a monotonic clock
// beside each stamp, so they never run backwards at a month's end or when the system clock is set.
#include <algorithm>
#include <limits>
#include <string>

#include "game/Unit1.h"
#include "platform/system/ticks.h"

std::int32_t min_blancs, sec_blancs, min_noirs, sec_noirs;
std::int32_t temps_courant_blancs, temps_courant_noirs, temps_courant;
std::int32_t debut_tour_blancs, debut_tour_noirs;

namespace {

class SourceSysteme : public SourceTemps {
public:
    std::int32_t heure() override { return heure_secondes(); }
    std::int64_t monotone() override { return MonotonicMs() / 1000; }
};

SourceSysteme source_systeme;
SourceTemps* source = &source_systeme;

// The monotonic moment that goes with each side's stamp, and the stamp it was taken for.
struct Marque {
    std::int32_t heure;
    std::int64_t monotone;
};
Marque marques[2];

std::int32_t& debut_tour(int camp)
{
    return camp == 1 ? debut_tour_noirs : debut_tour_blancs;
}

std::int32_t borner(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string texte_secondes(std::int32_t s)
{
    return (s >= 0 && s < 10 ? "0" : "") + std::to_string(s);
}

// Sets the shown minutes and seconds of camp from a total and writes its labels.
void montrer_total(TForm1* form, int camp, std::int32_t total)
{
    std::int32_t& minutes = camp == 1 ? min_noirs : min_blancs;
    std::int32_t& secondes = camp == 1 ? sec_noirs : sec_blancs;
    minutes = total / 60;
    secondes = total - 60 * minutes;
    afficher_horloge_camp(form, camp);
}

} // namespace

void installer_source_temps(SourceTemps* s)
{
    source = s ? s : &source_systeme;
    marques[0] = {debut_tour_blancs, source->monotone()};
    marques[1] = {debut_tour_noirs, source->monotone()};
}

void debuter_tour(int camp)
{
    partie_terminee = 0;
    const std::int32_t h = source->heure();
    debut_tour(camp) = h;
    marques[camp == 1] = {h, source->monotone()};
}

void debuter_tours()
{
    debuter_tour(0);
    debuter_tour(1);
}

std::int32_t duree_tour(int camp)
{
    Marque& m = marques[camp == 1];
    const std::int64_t maintenant = source->monotone();
    const std::int32_t stamp = debut_tour(camp);
    if (m.heure != stamp) {
        // The stamp was set without debuter_tour: take the turn's start from the time base once,
        // never before now, and count monotonically from there.
        const std::int64_t ecoule = std::max<std::int64_t>(0, std::int64_t(source->heure()) - stamp);
        m = {stamp, maintenant - ecoule};
    }
    return borner(maintenant - m.monotone);
}

void afficher_horloge_camp(TForm1* form, int camp)
{
    const std::string minutes = std::to_string(camp == 1 ? min_noirs : min_blancs);
    const std::string secondes = texte_secondes(camp == 1 ? sec_noirs : sec_blancs);
    if (camp == 1) {
        form->minnoir->setCaption(minutes);
        form->minnoir3d->setCaption(minutes);
        form->secnoir->setCaption(secondes);
        form->secnoir3d->setCaption(secondes);
    } else {
        form->minblanc->setCaption(minutes);
        form->minblanc3d->setCaption(minutes);
        form->secblanc->setCaption(secondes);
        form->secblanc3d->setCaption(secondes);
    }
}

void TForm1::relier_horloges()
{
    Timer1->OnTimer = [this] { ajouter_temps(); };
    Pause2->OnClick = [this] { Pause2Click(); };
    Horlogeszro1->OnClick = [this] { Horlogeszro1Click(); };
}

void TForm1::ajouter_temps(TComponent*)
{
    if (tour_ordinateur != 0 || partie_terminee != 0)
        return;   // the engine drives the computer's clock; after the end both stand
    const int camp = trait == 1 ? 1 : 0;
    const std::int32_t total = camp == 1 ? temps_noirs : temps_blancs;
    temps_courant = borner(std::int64_t(total) + duree_tour(camp));
    (camp == 1 ? temps_courant_noirs : temps_courant_blancs) = temps_courant;
    montrer_total(this, camp, temps_courant);
}

void regler_horloge(TForm1* form, std::int32_t secondes)
{
    if (reflexion_continue != 0)
        return;
    const int camp = trait == 1 ? 1 : 0;
    (camp == 1 ? temps_noirs : temps_blancs) = secondes;
    montrer_total(form, camp, secondes);
}

std::int64_t limite_match(std::int32_t limite, int coup)
{
    // Up to the 100th half-move the whole time is bounded by the period's limit; each further
    // 30 moves (60 half-moves) begun then bring another period's limit.
    const std::int64_t base = std::int64_t(limite) + 2;
    if (coup < 100)
        return base;
    return base + std::int64_t(limite) * (1 + (coup - 100) / 60);
}

void controle_temps(TForm1* form)
{
    if (mode_partie == 0)
        return;
    const int ordinateur = trait == 1 ? 1 : 0;
    const std::int32_t points_personne = ordinateur == 1 ? points_blancs : points_noirs;
    const int d = points_personne < 1800 ? 2 : 1;   // a weaker player's clock runs at half speed
    const std::int64_t limite = limite_match(temps_limite, coup_courant);
    // Black first, then white; fin_de_partie ignores every call once the match is over.
    for (int camp : {1, 0}) {
        const std::int32_t horloge = camp == 1 ? temps_noirs : temps_blancs;
        if (camp == ordinateur) {
            if (horloge > limite)
                fin_de_partie(form, 5);
        } else if (horloge / d > limite) {
            fin_de_partie(form, 4);
        }
    }
}

void TForm1::Pause2Click(TComponent*)
{
    if (Timer1->Enabled()) {
        Timer1->setEnabled(false);
        Pause2->setChecked(true);
    } else {
        // The turn restarts from the side's total: the seconds before the pause do not count.
        debuter_tours();
        Timer1->setEnabled(true);
        Pause2->setChecked(false);
    }
}

void TForm1::Horlogeszro1Click(TComponent*)
{
    temps_blancs = sec_blancs = min_blancs = 0;
    temps_noirs = sec_noirs = min_noirs = 0;
    mode_partie = 0;
    debuter_tours();
    afficher_horloge_camp(this, 0);
    afficher_horloge_camp(this, 1);
}
