// The six language switches. For now each only gives its own item the check mark and sets
// langue; the captions of each language come with the caption tables.
#include "game/Unit1.h"

namespace {

void choisir_langue(TForm1* f, std::uint8_t l)
{
    for (int i = 0; i < 6; ++i)
        article_langue(f, i)->setChecked(i == l);
    langue = l;
}

} // namespace

void TForm1::Franais1Click(TComponent*) { choisir_langue(this, 0); }
void TForm1::English1Click(TComponent*) { choisir_langue(this, 1); }
void TForm1::Nederlands1Click(TComponent*) { choisir_langue(this, 2); }
void TForm1::Portugues1Click(TComponent*) { choisir_langue(this, 3); }
void TForm1::Espanol1Click(TComponent*) { choisir_langue(this, 4); }
void TForm1::Italiano1Click(TComponent*) { choisir_langue(this, 5); }
