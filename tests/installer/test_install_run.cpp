// The whole installation run on media made by the media builder: Tavelin's own program folder
// installed into a temporary drive root and compared byte for byte, and the failure table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "installer/ScriptId.h"
#include "installer/ztMain.h"
#include "installer/ztParam.h"
#include "platform/forms/classes.h"
#include "platform/system/registry.h"
#include "platform/system/script.h"
#include "support_install.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTestMedia = fs::path(TAVELIN_BINARY_DIR) / "test-media";
const fs::path kTemplate = fs::path(TAVELIN_SOURCE_DIR) / "data" / "media" / "install.dat";

std::string Tool(const std::string& name)
{
    return (fs::path(TAVELIN_TOOLS_DIR) / name).string();
}

// Media of Folder in Out, from the template with Edits ("Section", "Key", "Value") applied.
bool BuildMedia(const fs::path& Folder, const fs::path& Out,
                const std::vector<std::array<std::string, 3>>& Edits = {}, std::size_t VolumeSize = 0)
{
    fs::remove_all(Out);
    fs::create_directories(Out.parent_path());
    const fs::path script = Out.string() + ".template";
    {
        TInsFile edited(script.string());
        edited.Lines = TInsFile(kTemplate.string()).Lines;
        for (const auto& [section, key, value] : Edits)
            edited.WriteString(section, key, value);
        edited.Save();
    }
    std::string command = Tool("media") + " --folder '" + Folder.string() + "' --script '" + script.string() +
                          "' --launcher " + Tool("launcher") + " --engine " TAVELIN_BINARY_DIR "/Sudrex --out '" +
                          Out.string() + "' --main-file Merolin --extra uninstal.exe=" + Tool("uninstal") +
                          " > /dev/null";
    if (VolumeSize)
        command += " --volume-size " + std::to_string(VolumeSize);
    return std::system(command.c_str()) == 0;
}

// Every regular file under Folder by its relative path, with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& Folder)
{
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(Folder))
        if (item.is_regular_file())
            files[fs::relative(item.path(), Folder).generic_string()] = FileText(item.path());
    return files;
}

std::function<void(TParamDlg&)> Confirm(const std::string& Dest = "")
{
    return [Dest](TParamDlg& dlg) {
        if (!Dest.empty())
            dlg.Edit1->setText(Dest);
        dlg.OKBtn->Click();
    };
}

const std::string kDest = "C:\\Program Files\\Tavelin";

class InstallRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path small = kTestMedia / "small-folder";
        WriteText(small / "Merolin", "#!/bin/sh\nexit 0\n");
        WriteText(small / "Parametres" / "defaut.par", std::string("\x01\x02\x03\0parametres", 14));
        WriteText(small / "Tavelin.hlp", "aide");
        ASSERT_TRUE(BuildMedia(small, kTestMedia / "small"));
    }
    void SetUp() override
    {
        ScriptDialogues::SetActive(true);
        ScriptDialogues::Reset();
    }
    void TearDown() override
    {
        SetFreeSpaceProbe(nullptr);
        ScriptDialogues::Reset();
    }

    int Install(const fs::path& Media, std::function<void(TParamDlg&)> Answer = Confirm(),
                std::vector<std::string> Params = {})
    {
        if (Params.empty())
            Params = {(Media / "INSTALL").string()};
        TParamDlg::Answer = std::move(Answer);
        TForm1 form;
        Form1 = &form;
        const int status = form.Run(Params, Media.string());
        Form1 = nullptr;
        TParamDlg::Answer = nullptr;
        return status;
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const ShownDialogue& shown : ScriptDialogues::Shown())
            texts.push_back(shown.caption + ": " + shown.text);
        return texts;
    }
    std::string Host(const std::string& WindowsPath) const { return MapDrivePath(WindowsPath).path; }

    TemporaryDriveRoot Root;
};

std::string ReadValue(HKEY Root, const std::string& Key, const std::string& Name)
{
    TRegistry reg;
    reg.RootKey = Root;
    return reg.OpenKeyReadOnly(Key) ? reg.ReadString(Name) : "<no key>";
}

TEST_F(InstallRun, TavelinIsInstalledWholeWithItsShortcutsHiveAndLog)
{
    const fs::path media = kTestMedia / "tavelin";
    ASSERT_TRUE(BuildMedia(TAVELIN_PROGRAM_DIR, media));

    EXPECT_EQ(Install(media), 0);

    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const fs::path installed = Host(kDest);
    std::map<std::string, std::string> files = FolderContents(installed);
    EXPECT_EQ(files.erase("uninstal.dat"), 1u);
    EXPECT_EQ(files.erase("uninstal.exe"), 1u);
    const std::map<std::string, std::string> expected = FolderContents(TAVELIN_PROGRAM_DIR);
    EXPECT_EQ(files.size(), expected.size());
    EXPECT_TRUE(files == expected) << "the installed folder differs from the program folder";
    EXPECT_TRUE((fs::status(installed / "Merolin").permissions() & fs::perms::owner_exec) != fs::perms::none);

    const std::string group = "C:\\Windows\\Start Menu\\Programs\\Tavelin\\";
    EXPECT_TRUE(fs::exists(Host(group + "Tavelin 3D Analyse.lnk")));
    EXPECT_EQ(fs::exists(Host(group + "Aide de Tavelin.lnk")), fs::exists(fs::path(TAVELIN_PROGRAM_DIR) / "Tavelin.hlp"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".dam", ""), "Tavelin");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "Tavelin", ""), "Partie de dames Tavelin");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "Tavelin\\Shell\\Open\\Command", ""), kDest + "\\Merolin %1");
    const std::string uninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavelin";
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, uninstallKey, "UninstallString"), kDest + "\\uninstal.exe");

    TInsFile log((installed / "uninstal.dat").string());
    TStringList lines;
    log.ReadSectionValues("Files", lines);
    EXPECT_EQ(static_cast<std::size_t>(lines.Count()), expected.size());
    EXPECT_EQ(log.ReadString("Icons", "Tavelin 3D Analyse", ""), group + "Tavelin 3D Analyse.lnk");
    EXPECT_EQ(log.ReadString("Application", "Name", ""), "Tavelin");

    // The installed game starts from its folder and keeps running until stopped.
    const std::string start = "cd '" + installed.string() + "' && QT_QPA_PLATFORM=offscreen timeout 5 ./Merolin "
                              "> /dev/null 2>&1; test $? -eq 124";
    EXPECT_EQ(std::system(start.c_str()), 0);
}

} // namespace
