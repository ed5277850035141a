// Sudrex: the installation engine. The launcher starts it with its own path as the only
// parameter; "--root DIR" chooses the folder that holds the drives.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/ztMain.h"
#include "platform/forms/application.h"
#include "platform/system/drives.h"
#include "platform/system/locale.h"

int main(int argc, char** argv)
{
    Application->Initialize(argc, argv);
    Application->setTitle("Corvane 3");
    Application->setToolkitLanguage(SystemLanguage());   // the dialogs' buttons speak the user's language
    std::vector<std::string> args(argv, argv + argc);
    if (!TakeDriveRootOption(args))
        return 2;
    std::error_code error;
    const std::filesystem::path engine = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string engineDir = error ? std::string(".") : engine.parent_path().string();
    TForm1 form;
    Form1 = &form;
    // The run ends the program: the message loop is never entered.
    const int status = form.Run(std::vector<std::string>(args.begin() + 1, args.end()), engineDir);
    // The windows and the toolkit live to the end of the process, as the run has left them.
    std::fflush(nullptr);
    std::_Exit(status);
}
