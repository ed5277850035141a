// The game as its own process: started in the generated program folder (build/Tavelin), it stays
// up on its intro screen, waiting for the player, until it is told to end. Skipped when the
// program folder or the program is not there. The program makes its folder of saved games.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Processus, MerolinStartsOnItsIntroScreenAndWaits)
{
    const fs::path programme = fs::path(TAVELIN_PROGRAM_DIR) / "Merolin";
    if (!fs::exists(programme))
        GTEST_SKIP() << "no program " << programme;

    // The build makes the folder of saved games; the program makes it again when it is missing.
    // The folder and whatever it holds are set aside meanwhile and put back at the end.
    const fs::path sauve = fs::path(TAVELIN_PROGRAM_DIR) / "Sauve";
    EXPECT_TRUE(fs::is_directory(sauve));
    const fs::path mis_de_cote = sauve.string() + ".essai-" + std::to_string(::getpid());
    std::error_code e;
    fs::rename(sauve, mis_de_cote, e);
    ASSERT_FALSE(fs::exists(sauve));

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Started from elsewhere: the program finds its folder itself.
        if (::chdir("/") != 0)
            std::_Exit(126);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(programme.c_str(), "Merolin", static_cast<char*>(nullptr));
        std::_Exit(127);
    }

    // A start-up that fails ends the process; a sound one waits in its message loop.
    int etat = 0;
    pid_t fini = 0;
    for (int i = 0; i < 30 && fini == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fini = ::waitpid(pid, &etat, WNOHANG);
    }
    EXPECT_EQ(fini, 0) << "Merolin ended at start-up, status " << etat;
    for (int i = 0; i < 500 && fini == 0 && !fs::is_directory(sauve); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fini = ::waitpid(pid, &etat, WNOHANG);
    }
    EXPECT_TRUE(fs::is_directory(sauve));
    if (fini == 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, &etat, 0);
    }
    if (fs::exists(mis_de_cote)) {
        fs::remove_all(sauve, e);
        fs::rename(mis_de_cote, sauve, e);
    }
}

} // namespace
