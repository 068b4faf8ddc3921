// What a one-shot `qvx convert` on the factory database costs next to starting
// qvx with no work (`qvx --help`), and next to GNU units' one-shot conversion
// where units is installed. Each command runs as its own process, the three
// alternating so that the machine's load falls on all alike; the figures are
// medians of wall time from spawn to exit.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
};

// Runs argv with its output sent to /dev/null; the wall time in ms, or a
// negative figure when it could not be started or did not exit 0.
double TimeOneRun(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1.0;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

bool UnitsInstalled() {
    return std::system("command -v units >/dev/null 2>&1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 101;
    std::vector<Command> commands = {
        {"qvx --help (no work)", {QVX_PATH, "--help"}, {}},
        {"qvx convert 1 mile to km",
         {QVX_PATH, "convert", FACTORY_DATABASE_PATH, "--category", "Length", "--value", "1",
          "--from", "mile (mi)", "--to", "metre (m)", "--to-variant", "kilometre (km)"},
         {}},
    };
    if (UnitsInstalled())
        commands.push_back({"units -t '1 mile' km", {"units", "-t", "1 mile", "km"}, {}});

    for (Command& command : commands) TimeOneRun(command.argv);  // warm the caches
    for (int round = 0; round < rounds; ++round) {
        for (Command& command : commands) {
            const double ms = TimeOneRun(command.argv);
            if (ms < 0) {
                std::printf("%s: did not run or failed\n", command.label.c_str());
                return 1;
            }
            command.milliseconds.push_back(ms);
        }
    }
    const double floor = Median(commands[0].milliseconds);
    std::printf("median of %d alternating runs, wall time from spawn to exit:\n", rounds);
    for (const Command& command : commands) {
        const double median = Median(command.milliseconds);
        std::printf("  %-28s %8.3f ms  %5.2fx the no-work run\n", command.label.c_str(), median,
                    median / floor);
    }
    if (commands.size() < 3) std::printf("  (GNU units is not installed: no comparison with it)\n");
    return 0;
}
