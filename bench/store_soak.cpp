// Soak run of the .qvx reader and writer: a generated database of about 50 MB
// is read and written 100 times in one process. Reports the time per read and
// per write against the time to copy the same bytes (the floor no reader or
// writer can beat), the peak memory against the file size, and whether the
// memory in use grows from round to round (it must not).
//
//   store_soak [MEGABYTES [ROUNDS]]      defaults: 50 and 100

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/qvx_file.h"

using namespace quillon;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUnitsPerCategory = 50;
constexpr int kVariantsPerUnit = 14;

// A definition text of some hundred bytes whose length varies with n.
std::string DefinitionText(int n) {
    std::string text = "Definition " + std::to_string(n) + ":";
    const int words = 10 + n % 40;
    for (int i = 0; i < words; ++i) text += " word" + std::to_string((n + i) % 97);
    return text;
}

// Whole categories of 50 units with 14 variants each, until the image reaches
// the size asked for.
void FillDatabase(UnitDatabase& db, std::size_t targetBytes) {
    std::size_t size = DatabaseImage(db).size();
    int n = 0;
    while (size < targetBytes) {
        CategoryNode& category = *AppendCategory(db);
        category.name = "Category " + std::to_string(db.categoryCount());
        category.definition = DefinitionText(n++);
        size += 4 + 188 + category.definitionLength();
        for (int u = 0; u < kUnitsPerCategory; ++u) {
            UnitNode& unit = *AppendUnit(db, category);
            unit.categoryName = category.name;
            unit.name = "unit " + std::to_string(u) + " of " + category.name;
            unit.factor = 1.0 + u / 7.0;
            unit.isDefault = u == 0;
            unit.refUnitName = "unit 0 of " + category.name;
            unit.definition = DefinitionText(n++);
            size += 4 + 552 + unit.definitionLength();
            for (int v = 0; v < kVariantsPerUnit; ++v) {
                VariantNode& variant = *AppendVariant(db, unit);
                variant.categoryName = category.name;
                variant.unitName = unit.name;
                variant.name = "variant " + std::to_string(v) + " of unit " + std::to_string(u);
                variant.factor = 1e-3 * (v + 1);
                variant.refUnitName = unit.name;
                variant.definition = DefinitionText(n++);
                size += 592 + variant.definitionLength();
            }
        }
    }
}

// Kilobytes from a line of /proc/self/status ("VmRSS:", "VmHWM:"), 0 if absent.
long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
    return 0;
}

// Starts a new peak: the kernel then tracks VmHWM from the current RSS on.
// False where /proc/self/clear_refs cannot be written.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Series {
    std::vector<double> samples;

    void Add(double value) { samples.push_back(value); }
    double Median() const {
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double Min() const { return *std::min_element(samples.begin(), samples.end()); }
    double Max() const { return *std::max_element(samples.begin(), samples.end()); }
};

// The floor: the file's bytes copied to a new file renamed over the copy, as
// the writer does with its temporary file, through a 1 MB buffer as a copy
// tool would.
void CopyFile(const std::string& from, const std::string& to) {
    static std::vector<char> buffer(1024 * 1024);
    const std::string temporary = to + ".tmp";
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool copied = in != nullptr && out != nullptr;
    std::size_t got = 0;
    while (copied && (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        copied = std::fwrite(buffer.data(), 1, got, out) == got;
    }
    if (in) copied = std::ferror(in) == 0 && std::fclose(in) == 0 && copied;
    if (out) copied = std::fclose(out) == 0 && copied;
    if (!copied || std::rename(temporary.c_str(), to.c_str()) != 0) {
        std::fprintf(stderr, "store_soak: copying %s failed\n", from.c_str());
        std::exit(1);
    }
}

struct Generated {
    std::size_t categories = 0;
    std::size_t units = 0;
    std::size_t variants = 0;
};

// Builds the database and writes it to path in a child process, so that the
// memory the generation used does not hide what the rounds use.
bool GenerateFile(const std::string& path, double megabytes, Generated& counts) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        UnitDatabase db;
        FillDatabase(db, static_cast<std::size_t>(megabytes * 1024 * 1024));
        Generated made;
        made.categories = db.categories.size();
        for (const auto& category : db.categories) {
            made.units += category->units.size();
            for (const auto& unit : category->units) made.variants += unit->variants.size();
        }
        const bool ok =
            WriteDatabase(db, path) == 1 && ::write(channel[1], &made, sizeof made) == sizeof made;
        ::_exit(ok ? 0 : 1);
    }
    ::close(channel[1]);
    const bool got = child > 0 && ::read(channel[0], &counts, sizeof counts) == sizeof counts;
    ::close(channel[0]);
    int status = 0;
    return got && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

double CpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void PrintRow(const char* what, const Series& wall, const Series& cpu, double floor) {
    std::printf("  %-6s %9.1f %9.1f %9.1f %9.1f   %5.2f x the copy\n", what, wall.Median(),
                wall.Min(), wall.Max(), cpu.Median(), wall.Median() / floor);
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 50;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 100;
    if (megabytes <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: store_soak [MEGABYTES [ROUNDS]]\n");
        return 2;
    }
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillon-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "source.qvx").string();
    const std::string written = (folder / "written.qvx").string();
    const std::string copy = (folder / "copy.qvx").string();

    Generated counts;
    if (!GenerateFile(source, megabytes, counts)) {
        std::fprintf(stderr, "store_soak: could not generate %s\n", source.c_str());
        return 1;
    }
    const auto fileBytes = static_cast<std::size_t>(std::filesystem::file_size(source));
    const double fileMb = fileBytes / (1024.0 * 1024.0);
    std::printf(
        "store soak: %.1f MB database (%zu categories, %zu units, %zu variants), %d rounds\n",
        fileMb, counts.categories, counts.units, counts.variants, rounds);

    Series read, write, copied, readCpu, writeCpu, copiedCpu;
    const long rssBefore = StatusKilobytes("VmRSS:");
    const bool peakReset = ResetPeak();
    long rssAfterFirst = 0;
    long rssHalfway = 0;
    UnitDatabase db;
    for (int round = 0; round < rounds; ++round) {
        auto wall = Clock::now();
        double cpu = CpuMilliseconds();
        CopyFile(source, copy);
        copied.Add(Milliseconds(Clock::now() - wall));
        copiedCpu.Add(CpuMilliseconds() - cpu);

        wall = Clock::now();
        cpu = CpuMilliseconds();
        const int readOk = ReadDatabase(db, source);
        read.Add(Milliseconds(Clock::now() - wall));
        readCpu.Add(CpuMilliseconds() - cpu);

        wall = Clock::now();
        cpu = CpuMilliseconds();
        const int writeOk = WriteDatabase(db, written);
        write.Add(Milliseconds(Clock::now() - wall));
        writeCpu.Add(CpuMilliseconds() - cpu);

        if (readOk != 1 || writeOk != 1) {
            std::fprintf(stderr, "store_soak: round %d: read %d, write %d\n", round, readOk,
                         writeOk);
            return 1;
        }
        if (round == rounds / 2) rssHalfway = StatusKilobytes("VmRSS:");
        if (round == 0) {
            rssAfterFirst = StatusKilobytes("VmRSS:");
            if (std::filesystem::file_size(written) != fileBytes) {
                std::fprintf(stderr, "store_soak: the written file differs in size\n");
                return 1;
            }
        }
    }
    const long rssAfterLast = StatusKilobytes("VmRSS:");
    const long peakKb = StatusKilobytes("VmHWM:");
    ClearDatabase(db);
    std::filesystem::remove_all(folder);

    std::printf("  ms     median       min       max  cpu median\n");
    PrintRow("copy", copied, copiedCpu, copied.Median());
    PrintRow("read", read, readCpu, copied.Median());
    PrintRow("write", write, writeCpu, copied.Median());
    const double toMb = 1.0 / 1024.0;
    std::printf(
        "  resident: %.1f MB before the rounds, %.1f MB after round 1 (the tree: %.2f x the"
        " file), %.1f MB after round %d, %.1f MB after round %d\n",
        rssBefore * toMb, rssAfterFirst * toMb, (rssAfterFirst - rssBefore) * toMb / fileMb,
        rssHalfway * toMb, rounds / 2 + 1, rssAfterLast * toMb, rounds);
    std::printf("  peak %s: %.1f MB above the start = %.2f x the file\n",
                peakReset ? "during the rounds" : "of the process", (peakKb - rssBefore) * toMb,
                (peakKb - rssBefore) * toMb / fileMb);
    return 0;
}
