// The folder rules of the file dialogs: where a chosen name lies, and putting the folder back.
#pragma once

#include <string>
#include <utility>

#include "platform/forms/dialogs.h"
#include "platform/system/paths.h"

// The chosen file as an absolute path: a bare name is meant in the folder the dialog showed,
// whatever folder it made current.
inline std::string chemin_choisi(const TOpenDialog* dialogue, const std::string& dossier)
{
    const std::string& nom = dialogue->FileName();
    return !nom.empty() && nom.front() == '/' ? nom : IncludeTrailingPathDelimiter(dossier) + nom;
}

// Makes a folder current again, and a file dialog start there, when the scope ends, however it ends.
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
