// The installer's main window: borderless over the whole screen, in the product's colour or a
// vertical gradient of it, with the logo, the title and its shadow, two comments and the
// copyright line.
#pragma once

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"

class TForm1;

// Puts a dialog in the middle of the screen.
void CentreOnScreen(TForm& Form);

class TMainWindow : public TForm {
public:
    explicit TMainWindow(const TForm1& Run);

    void SetTexts(const std::string& Title, const std::string& Comment1,
                  const std::string& Copyright, const std::string& Comment2);
    void LoadLogo(const std::string& FileName);
    // The window's colour and the font colours (0x00BBGGRR), then the window shown.
    void ShowColors(std::int32_t BackColor, std::int32_t TitleColor, std::int32_t CopyrightColor);

    void FormShow();
    void FormResize();
    void FormPaint();

    TImage* Image1 = nullptr;
    TLabel* Titre2 = nullptr;
    TLabel* Titre1 = nullptr;
    TLabel* Comm1 = nullptr;
    TLabel* Comm2 = nullptr;
    TLabel* Cp = nullptr;

private:
    void DrawBuiltInLogo();
    const TForm1& Run;
};
