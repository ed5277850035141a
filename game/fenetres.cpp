/*
 * Runs the window start-up sequence, passing the global form pointers to Application one by one.
 */
#include "game/fenetres.h"

#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "game/Unit5.h"
#include "game/Unit6.h"
#include "game/Unit7.h"

void creer_fenetres()
{
    installer_hote_fenetre();
    // Any form moved above this one would become the main window.
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
}
