// The installation run: the launcher's parameter, the script and its ID, the windows, the
// parameter dialog, the steps of the other units in their order, and the common end that every
// way out from the script on passes once.
#include "installer/ztMain.h"

#include <filesystem>
#include <optional>

#include "installer/ScriptId.h"
#include "installer/VQZip.h"
#include "installer/ztMain_window.h"
#include "installer/ztParam.h"
#include "installer/ztProg.h"
#include "platform/forms/application.h"
#include "platform/forms/classes.h"
#include "platform/forms/graphics.h"
#include "platform/forms/cursor.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/system/ticks.h"

namespace {

// Keeps the final slash, because callers append a file name directly: "/media/cd/setup" gives
// "/media/cd/". A bare name gives "./".
std::string FolderOf(const std::string& LinuxPath)
{
    const std::size_t cut = LinuxPath.find_last_of('/');
    return cut == std::string::npos ? std::string("./") : LinuxPath.substr(0, cut + 1);
}

// Ends the run, from the common end, without a box of its own.
struct EndOfRun {};

} // namespace

// The checksum covers the three texts held in the members, so they must have been read from the
// script before this is called, as step 6 does ahead of step 7.
bool TForm1::CheckScriptId(std::int32_t Id)
{
    return Id == ScriptChecksum(AppName, AppTitle, AppCopyright);
}

// Takes one entry out of the archive that starts at a fixed offset inside the launcher, so
// LauncherPath must be set first. An entry that is not found is no error here: nothing is written,
// and the callers' later steps test for the file instead.
void TForm1::ExtractFromLauncher(const std::string& EntryName, const std::string& Folder, bool Program)
{
    TZipFile zip(LauncherPath);
    zip.BaseOffset = kLauncherArchiveOffset;
    zip.ScanLocalHeaders();
    zip.DefaultDestPath = IncludeTrailingPathDelimiter(Folder);
    const int index = zip.Entries.IndexOf(EntryName);
    if (index < 0)
        return;
    // The attribute has to be on the entry before ExtractFile is called, since nothing here
    // touches the file afterwards.
    if (Program)
        zip.Entries.Objects(index)->Attributes |= kExecutableAttribute;
    zip.ExtractFile(index);
}

// Returns 1 when the launcher's path or the script is missing or an exception was caught, and 0
// otherwise. A run stopped through EndRun, such as a cancelled dialog, therefore also returns 0.
int TForm1::Run(const std::vector<std::string>& Params, const std::string& EngineDir)
{
    // What the last run left for the restart is done first, as Windows does at its start.
    CarryOutRestartRenames(kWindowsFolder);
    // Step 1: the launcher's path.
    ArchiveInLauncher = false;
    if (Params.empty()) {
        MessageBox("Ce fichier ne peut pas être exécuté ici. Sa présence est nécessaire pour être "
                   "compressé lors de la génération des supports d'installation",
                   "Erreur", MB_ICONWARNING);
        return 1;
    }
    LauncherPath = Params[0];
    SourceDir = FolderOf(LauncherPath);
    // Without a disk.d01 beside the launcher, the archive is taken to be in the launcher itself.
    ArchiveInLauncher = !FileExists(SourceDir + "disk.d01");
    // Step 2.
    InitSystemFolders();
    // Step 3: the script beside the engine.
    EngineFolder = IncludeTrailingPathDelimiter(EngineDir);
    const std::string scriptPath = EngineFolder + "install.dat";
    // The script's own messages cannot be used yet, so the text is chosen by the system language.
    // This return comes before anything that CommonEnd would have to release.
    if (!FileExists(scriptPath)) {
        MessageBox(IsFrenchSystem() ? "Fichier INSTALL.DAT introuvable. Veuillez relancer INSTALL.EXE"
                                    : "File INSTALL.DAT not found. Please run INSTALL.EXE again",
                   "Install", MB_ICONERROR);
        return 1;
    }
    SetScreenCursor(crHourGlass);
    FileList = std::make_unique<TFileList>();
    std::exception_ptr error;
    // EndOfRun is swallowed because EndRun has already shown whatever message was due. Any other
    // exception is kept rather than shown at once, so that CommonEnd closes the progress window
    // and saves the log before the error box appears.
    try {
        InsFile = std::make_unique<TInsFile>(scriptPath);
        RunSteps();
    } catch (const EndOfRun&) {
    } catch (...) {
        error = std::current_exception();
    }
    // An error from the steps takes precedence; one from CommonEnd is reported only when the steps
    // raised none.
    const std::exception_ptr endError = CommonEnd();
    if (!error)
        error = endError;
    if (!error)
        return 0;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 1;
}

// Does not return: the throw unwinds to Run, so callers need no return statement after it. An
// empty Key ends the run without a box. EndOfRun is not derived from std::exception, so a handler
// for that type does not intercept it on the way.
void TForm1::EndRun(const std::string& Key, const std::string& Caption, unsigned Flags,
                    const std::vector<std::string>& Values)
{
    if (!Key.empty())
        ShowScriptMessage(Key, Caption, Flags, Values);
    throw EndOfRun {};
}

// The order matters, as later steps use members set by earlier ones: the titles serve the first
// error boxes, DestDir comes from the dialog before the folder is made, and the options are read
// before the copying and registry steps.
void TForm1::RunSteps()
{
    // Step 4: the titles.
    TitleInformation = InsFile->ReadString("Titles", "Information", "Information");
    TitleError = InsFile->ReadString("Titles", "Error", "Error");
    TitleWarning = InsFile->ReadString("Titles", "Warning", "Warning");
    TitleProgression = InsFile->ReadString("Titles", "Progression", "Progression");
    // Step 5: the ID.
    const std::string idText = DecodeScriptValue(InsFile->ReadString("Application", "ID", ""));
    // A missing ID and an ID of 0 both end as IncompleteDAT. Text that is not a number throws
    // instead and is shown by Run.
    std::int32_t id = 0;
    if (!idText.empty() && !TryStrToInt(idText, id))
        throw EConvertError("'" + idText + "' n'est pas une valeur entière correcte");
    if (id == 0)
        EndRun("IncompleteDAT", TitleError, MB_ICONWARNING);
    // Step 6: the texts of the main window.
    Window = std::make_unique<TMainWindow>(*this);
    AppName = InsFile->ReadString("Application", "Name", "Corvane 3");
    AppTitle = InsFile->ReadString("Application", "Title", "Installation");
    AppCopyright = InsFile->ReadString("Application", "Copyright", "");
    Window->SetTexts(AppTitle, InsFile->ReadString("Application", "Comment1", ""), AppCopyright,
                     InsFile->ReadString("Application", "Comment2", ""));
    // Step 7.
    if (!CheckScriptId(id))
        EndRun("InvalidDAT", TitleError, MB_ICONWARNING);
    // Step 8: the logo from the launcher's archive, or lying beside the engine.
    const std::string logo = InsFile->ReadString("Application", "LogoFile", "");
    // When the logo is neither extracted nor found beside the engine, the window keeps its
    // built-in picture. The file is deleted once it has been loaded.
    if (!logo.empty()) {
        ExtractFromLauncher(logo, EngineFolder);
        const std::string logoPath = EngineFolder + FileNamePart(logo);
        if (FileExists(logoPath)) {
            Window->LoadLogo(logoPath);
            std::filesystem::remove(logoPath);
        }
    }
    // Step 9: colours, and the window shown.
    BackColor = InsFile->ReadInteger("Application", "Colors", 0x800000);
    Gradient = InsFile->ReadBool("Application", "GradColor", true);
    // The colour is 0x00BBGGRR, and each flag tells whether that component takes part in the
    // gradient. The default 0x800000 has only blue, so the gradient rises from black to blue.
    // ShowColors paints at once, so the flags must be set before it.
    HasRed = (BackColor & 0xFF) != 0;
    HasGreen = (BackColor >> 8 & 0xFF) != 0;
    HasBlue = (BackColor >> 16 & 0xFF) != 0;
    Window->ShowColors(BackColor, InsFile->ReadInteger("Application", "TitleColor", 0x00FFFF),
                       InsFile->ReadInteger("Application", "CopyrightColor", 0xFFFFFF));
    // Step 10: the parameter dialog.
    AskParameters();
    // Step 11: the destination folder.
    Window->Repaint();
    SetScreenCursor(crHourGlass);
    Application->ProcessMessages();
    const HostPath dest = MapDrivePath(DestDir);
    // ForceDirectories's result is not looked at; the second existence test decides whether the
    // folder could be made, and also catches a path that does not map to a drive.
    if (dest.ok() && !DirectoryExists(dest.path))
        ForceDirectories(dest.path);
    if (!dest.ok() || !DirectoryExists(dest.path))
        EndRun("FolderError", TitleError, MB_OK, {DestDir});
    // Step 12: options.
    Uninstall = InsFile->ReadBool("Application", "Uninstall", false);
    AppExeIndex = InsFile->ReadInteger("Application", "AppExeIndex", -1);
    RegAppKey = InsFile->ReadString("Application", "RegAppKey", "");
    RegAppKeyLocal = InsFile->ReadBool("Application", "RegAppKeyLocal", false);
    RegAppKeyUser = InsFile->ReadBool("Application", "RegAppKeyUser", false);
    RegAppKeyDelete = InsFile->ReadBool("Application", "RegAppKeyDelete", false);
    RegAppPath = InsFile->ReadString("Application", "RegAppPath", "");
    RegDefAppPath = InsFile->ReadBool("Application", "RegDefAppPath", false);
    RegAssociatedExt = InsFile->ReadString("Application", "RegAssociatedExt", "");
    RegDocType = InsFile->ReadString("Application", "RegDocType", "");
    Window->Repaint();
    TotalSize = InsFile->ReadInteger("Application", "TotalSize", 0);
    RegisterList = std::make_unique<TStringList>();
    RenamesPending = false;
    // Step 13.
    BuildFileList();
    if (!CheckDiskSpace())
        EndRun();
    // Step 14: the progress window and the uninstaller.
    Progress_ = std::make_unique<TProgForm>(nullptr);
    // Progress_ owns the form, while ProgForm is a plain pointer to it and Progress holds its
    // hooks. CommonEnd has to clear both before the form goes.
    ProgForm = Progress_.get();
    Progress = ProgForm->Hooks();
    if (Uninstall) {
        // The uninstaller is unpacked into the destination before its log is opened.
        // UpdateRegistry later checks that the file is there before listing it.
        ExtractFromLauncher("uninstal.exe", dest.path, true);
        OpenUninstallLog();
    }
    ProgForm->setCaption(Title("Copying"));
    ProgForm->Label1->setCaption("");
    CentreOnScreen(*ProgForm);
    ProgForm->Show();
    // Step 15.
    if (!CopyFiles())
        EndRun();
    // Step 16.
    CreateLinks();
    // From here on the installation counts as done: an exception in the registry step or later
    // still reaches the error box, but CommonEnd no longer shows the InstallError message.
    InstallDone = true;
    UpdateRegistry();
    RegisterActiveX();
    // Step 17.
    Progress.ShowStep(TitleProgression, Message("EndInstall"));
    Progress.Wait(800);
    AskRestart();
    // Step 18.
    const std::string commandLine = InsFile->ReadString("Application", "CommandLine", "");
    if (!commandLine.empty()) {
        if (!SetCurrentDir(dest.path))
            throw Exception("Erreur d'E/S 3");
        if (!WinExec(commandLine, dest.path))
            ShowScriptMessage("CmdLineError", TitleError, MB_ICONWARNING, {commandLine});
    }
}

// Sets DestDir and GroupName from the dialog. Cancelling, or coming back with an empty folder,
// ends the run through EndRun before anything is copied.
void TForm1::AskParameters()
{
    DestDir.clear();
    TParamDlg dlg(nullptr);
    const std::string proposal =
        DefaultDirFolder(InsFile->ReadString("Application", "DefaultDir", ""), ProgramFilesDir);
    dlg.Edit1->setText(proposal);
    // Kept apart from the edit's text, because the dialog puts this value back when it refuses
    // what the user typed.
    dlg.ProposedDir = proposal;
    const std::string group = InsFile->ReadString("Application", "DefaultGroup", "");
    dlg.Edit2->setText(group);
    dlg.ListBox1->Items().Add(group);
    for (const std::string& name : ProgramGroups())
        dlg.ListBox1->Items().Add(name);
    dlg.setCaption(Title("Params"));
    dlg.Label1->setCaption(LabelText(Title("DestFolder")));
    dlg.Label2->setCaption(LabelText(Title("GroupFolder")));
    dlg.BtnBrowse->setCaption(Title("BtnBrowse"));
    dlg.OKBtn->setCaption(Title("BtnContinue"));
    dlg.CancelBtn->setCaption(Title("BtnCancel"));
    // Only the folder is locked by this option; the group can still be chosen.
    if (InsFile->ReadBool("Application", "UserNoChangeDir", false)) {
        dlg.Label1->setEnabled(false);
        dlg.Edit1->setEnabled(false);
        dlg.BtnBrowse->setEnabled(false);
    }
    if (dlg.Run() != mrOk)
        EndRun();
    DestDir = dlg.Edit1->Text();
    GroupName = dlg.Edit2->Text();
    if (DestDir.empty())
        EndRun();
}

std::vector<std::string> TForm1::ProgramGroups() const
{
    // The folders of the Programs folder whose names hold no dot, as the platform lists them.
    std::vector<std::string> names;
    const HostPath programs = MapDrivePath(ProgramsDir, true);
    std::error_code error;
    if (!programs.ok())
        return names;
    // With the error argument, a folder that cannot be opened gives an empty iteration instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(programs.path, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find('.') == std::string::npos)
            names.push_back(name);
    }
    return names;
}

// Returns false for an empty command line or a program that does not start, and RunSteps then
// shows CmdLineError. A first word that does not map to a drive path is passed on unchanged.
bool TForm1::WinExec(const std::string& CommandLine, const std::string& Folder)
{
    std::vector<std::string> argv = SplitCommandLine(CommandLine);
    if (argv.empty())
        return false;
    // A program named by a Windows path is the file on the drive map.
    if (const HostPath program = MapDrivePath(argv[0], true); program.ok())
        argv[0] = program.path;
    return StartProgram(argv, Folder);
}

// Runs once after the steps, whether they finished, were stopped or threw. It returns a failure to
// save the log instead of throwing it, so that the rest of the clean-up still takes place.
std::exception_ptr TForm1::CommonEnd()
{
    std::exception_ptr error;
    // The hooks come from the progress form, so they are replaced before it is destroyed; only the
    // pause is given a function again.
    Progress = ProgressHooks();
    Progress.Pause = SleepMs;
    ProgForm = nullptr;
    Progress_.reset();
    if (Uninstall && UninstFile) {
        // Saved here, so that a log that cannot be written reaches the error box.
        std::unique_ptr<TInsFile> log = std::move(UninstFile);
        try {
            log->Save();
        } catch (...) {
            error = std::current_exception();
        }
    }
    FileList.reset();
    RegisterList.reset();
    // Also reached after a cancelled dialog, since InstallDone is set only once the files and
    // links are in place.
    if (!InstallDone)
        ShowScriptMessage("InstallError", TitleInformation, MB_ICONINFORMATION);
    for (const char* name : {"install.dat", "msgins.dat"})
        if (const HostPath temp = MapDrivePath(TempDir + name, true); temp.ok())
            std::filesystem::remove(temp.path);
    InsFile.reset();
    return error;
}
