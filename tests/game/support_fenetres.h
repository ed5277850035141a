// The seven windows built and freed by a test, without the application's own creation.
#pragma once

#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "game/Unit5.h"
#include "game/Unit6.h"
#include "game/Unit7.h"

namespace essai {

inline void creer_sept_fenetres()
{
    Form1 = new TForm1(nullptr);
    Form2 = new TForm2(nullptr);
    Form3 = new TForm3(nullptr);
    Form4 = new TForm4(nullptr);
    Form5 = new TForm5(nullptr);
    Form6 = new TForm6(nullptr);
    Form7 = new TForm7(nullptr);
}

// In the reverse order of their creation.
inline void detruire_sept_fenetres()
{
    delete Form7; delete Form6; delete Form5; delete Form4; delete Form3; delete Form2; delete Form1;
    Form1 = nullptr; Form2 = nullptr; Form3 = nullptr; Form4 = nullptr;
    Form5 = nullptr; Form6 = nullptr; Form7 = nullptr;
}

} // namespace essai
