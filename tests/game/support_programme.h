// The seven windows started on the program folder the build generates, and pictures of windows
// for people to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/forms/controls.h"

namespace essai {

// Saves the window's picture as screenshots/<nom> under the build folder.
void photographier(TForm* form, const std::string& nom);

// The scripted dialogues on, the window's engine host and the seven windows, the main one shown at
// its design size; then their end.
void demarrer_fenetres();
void arreter_fenetres();

// The seven windows on the program folder the build generates (the current folder), the main one
// shown at its design size; the test is skipped when the folder is missing or not complete.
class SurDossierProgramme : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string ancien_;
};

// Replaces a file for the lifetime of the object, by nothing or by the given bytes.
class FichierAbime {
public:
    FichierAbime(const std::filesystem::path& chemin, const char* octets)
        : chemin_(chemin), cache_(chemin.string() + ".garde")
    {
        std::filesystem::rename(chemin_, cache_);
        if (octets)
            std::ofstream(chemin_, std::ios::binary) << octets;
    }
    ~FichierAbime()
    {
        std::filesystem::remove(chemin_);
        std::filesystem::rename(cache_, chemin_);
    }

private:
    std::filesystem::path chemin_, cache_;
};

// The seven windows in a folder of the test case's own that sees the generated program folder
// through links; the test is skipped when that folder is missing or lacks a start-up file. Sounds
// are dropped.
class SurLeProgramme : public ::testing::Test {
protected:
    // The folder is named from `prefixe`, the test case's name and the process.
    explicit SurLeProgramme(std::string prefixe) : prefixe_(std::move(prefixe)) {}
    void SetUp() override;
    void TearDown() override;
    // Fills the test's folder from the program folder: a link to each entry.
    virtual void remplir(const std::filesystem::path& source);
    // Whether SetUp went through (the test is neither skipped nor failed).
    bool pret() const { return !IsSkipped() && !HasFatalFailure(); }

    std::string ancien_;
    std::filesystem::path dossier_;

private:
    std::string prefixe_;
};

} // namespace essai
