// Makes a folder current again, and a file dialog start there, when the scope ends, however it ends.
#pragma once

#include <string>
#include <utility>

#include "platform/forms/dialogs.h"
#include "platform/system/paths.h"

class RetourDossier {
public:
    RetourDossier(TOpenDialog* dialogue, std::string dossier)
        : dialogue_(dialogue), dossier_(std::move(dossier)) {}
    ~RetourDossier()
    {
        SetCurrentDir(dossier_);
        dialogue_->setInitialDir(dossier_);
    }
    RetourDossier(const RetourDossier&) = delete;
    RetourDossier& operator=(const RetourDossier&) = delete;

private:
    TOpenDialog* dialogue_;
    std::string dossier_;
};
