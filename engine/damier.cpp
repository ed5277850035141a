#include "engine/damier.h"

#include "engine/hote.h"

#include <chrono>
#include <cstring>
#include <ctime>

std::uint8_t damier[33];
std::uint8_t nb_pieces[5];

const std::uint8_t voisins[4][33] = {
    {0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 6, 7, 8, 0, 9, 10, 11, 13, 14, 15, 16, 0, 17, 18, 19, 21, 22, 23, 24, 0, 25, 26, 27},
    {0, 0, 0, 0, 0, 1, 2, 3, 4, 6, 7, 8, 0, 9, 10, 11, 12, 14, 15, 16, 0, 17, 18, 19, 20, 22, 23, 24, 0, 25, 26, 27, 28},
    {0, 5, 6, 7, 8, 0, 9, 10, 11, 13, 14, 15, 16, 0, 17, 18, 19, 21, 22, 23, 24, 0, 25, 26, 27, 29, 30, 31, 32, 0, 0, 0, 0},
    {0, 6, 7, 8, 0, 9, 10, 11, 12, 14, 15, 16, 0, 17, 18, 19, 20, 22, 23, 24, 0, 25, 26, 27, 28, 30, 31, 32, 0, 0, 0, 0, 0},
};

const std::int16_t ordre_cases[33] = {
    0, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

const char noms_cases[33][3] = {
    "0", "04", "03", "02", "01", "08", "07", "06", "05", "12", "11", "10", "09", "16", "15", "14", "13", "20", "19", "18", "17", "24", "23", "22", "21", "28", "27", "26", "25", "32", "31", "30", "29"};

void message_erreur(const char* texte)
{
    hote().afficher_erreur(texte);
}

std::int32_t secondes_du_mois(int jour, int heures, int minutes, int secondes)
{
    return jour * 86400 + heures * 3600 + minutes * 60 + secondes;
}

// The day-of-month time base of the local clock falls back at every change of month (and jumps
// when the clock is set), which would run clocks and time limits backwards. So the local time is
// read once, at the first call, and the time base then advances with the monotonic clock.
namespace {

std::int64_t horloge_stable()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

HorlogeMs horloge = &horloge_stable;

} // namespace

void installer_horloge(HorlogeMs h)
{
    horloge = h ? h : &horloge_stable;
}

std::int64_t millisecondes_monotones()
{
    return horloge();
}

std::int32_t heure_secondes()
{
    static const std::int64_t origine = millisecondes_monotones() / 1000;
    static const std::int32_t base = [] {
        const std::time_t maintenant = std::time(nullptr);
        std::tm local{};
        localtime_r(&maintenant, &local);
        return secondes_du_mois(local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    }();
    return base + static_cast<std::int32_t>(millisecondes_monotones() / 1000 - origine);
}

void compter_pieces()
{
    std::memset(nb_pieces, 0, sizeof nb_pieces);
    for (int s = 1; s <= 32; ++s)
        if (damier[s] >= pion_blanc && damier[s] <= dame_noire)
            ++nb_pieces[damier[s]];
}

void position_initiale()
{
    damier[0] = hors_damier;
    for (int s = 1; s <= 32; ++s)
        damier[s] = s <= 12 ? pion_noir : (s >= 21 ? pion_blanc : vide);
    compter_pieces();
}
