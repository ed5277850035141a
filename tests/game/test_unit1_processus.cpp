// The game as its own process: started in the generated program folder (build/Tavelin), it stays
// up on its intro screen, waiting for the player, until it is told to end. Skipped when the
// program folder or the program is not there.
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
    if (fini == 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, &etat, 0);
    }
}

} // namespace
