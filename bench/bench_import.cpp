// The payroll upload of a full file: 9999 employees, each with a salary, EPF, SOCSO, EIS, income-tax
// and two loan records (69,993 records), checks included; the check of the same file, which stores
// nothing; and, as the floor, the sqlite3 shell's own .import of as many rows into an empty table.
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "import/PayrollCheck.h"
#include "import/PayrollUpload.h"
#include "platform/Settings.h"
#include "rules/Date.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace salvora;

// Seven records for each of the 9999 employees, 69993 in all.
constexpr int kEmployees = 9999;
constexpr int kRecordsPerEmployee = 7;

// One fixed folder serves every benchmark of the run.
const fs::path& workFolder() {
    static const fs::path folder = fs::temp_directory_path() / "salvora-bench-import";
    return folder;
}

// One record of 144 characters, each field written at its position.
std::string record(char kind, long long account, const std::string& payee, long long amount1,
                   long long amount2, const std::string& crDate) {
    // Starts as 144 spaces. put takes 1-based positions and overwrites value.size() characters, so
    // the record stays 144 long while each value fits. For example, put(125, ten digits) fills
    // positions 125 to 134, and put(135, ...) fills 135 to 144.
    std::string r(144, ' ');
    const auto put = [&](std::size_t position, const std::string& value) {
        r.replace(position - 1, value.size(), value);
    };
    // A single buffer is shared by every format call; snprintf truncates output beyond 63
    // characters.
    char text[64];
    const auto format = [&](const char* pattern, long long value) {
        std::snprintf(text, sizeof text, pattern, value);
        return std::string(text);
    };
    put(1, std::string(1, kind));
    // The account 5140000000000 + i has 13 digits, so "MBBE" plus the account fills positions 2 to
    // 18.
    put(2, format("MBBE%lld", account));
    put(32, payee);
    put(101, "0");
    // Only the 'S' record carries the credit date, the employee number and name, the ID number and
    // the country.
    if (kind == 'S') {
        put(24, crDate);
        put(51, format("E%lld", account % 100000));
        put(61, format("EMPLOYEE NUMBER %lld", account % 100000));
        put(102, "810101145515");
        put(122, "MY0");
    }
    put(125, format("%010lld", amount1));
    put(135, format("%010lld", amount2));
    // CRLF ends each record, so every line is 146 bytes.
    return r + "\r\n";
}

// A file left by an earlier run is reused as is.
fs::path payrollFile() {
    const fs::path file = workFolder() / "SVASCII.DAT";
    if (fs::exists(file))
        return file;
    // Tomorrow's date as YYYYMMDD: eight characters plus the terminator fill date[9].
    const Date day = addDays(today(), 1);
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d%02d", day.year, day.month, day.day);
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kEmployees; ++i) {
        const long long account = 5140000000000LL + i;
        out << record('S', account, "", 350000 + i, 0, date)
            << record('E', account, "12345678", 38500, 45500, "")
            << record('C', account, "810101145515", 1975, 6905, "")
            << record('I', account, "810101145515", 790, 790, "")
            << record('T', account, "12345678010", 20000, 0, "")
            << record('L', account, std::to_string(1000000000000LL + i), 50000, 0, "")
            << record('L', account, std::to_string(12340000000000LL + i), 25000, 0, "");
    }
    return file;
}

// The delivered database is created once, in its own subfolder, and copied from there afterwards.
fs::path deliveredDatabase() {
    const fs::path folder = workFolder() / "delivered";
    const fs::path file = data::AppFiles(folder).protectedFile();
    if (!fs::exists(file)) {
        // With overwrite 0, a value already in the environment takes precedence.
        setenv("SALVORA_PASSWORDHASHCOST", "min", 0);
        data::createDeliveredDatabase(folder, Settings(folder));
    }
    return file;
}

// The payroll file is built once; the copy of the delivered database happens inside the loop.
void PayrollUpload(benchmark::State& state) {
    fs::create_directories(workFolder());
    const fs::path file = payrollFile();
    const fs::path database = workFolder() / "DBSalv5.accdb";
    const Settings settings;
    for (auto _ : state) {
        // Timing pauses for the copy, so each upload starts from an untouched delivered database
        // and the copy is not measured.
        state.PauseTiming();
        fs::copy_file(deliveredDatabase(), database, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        const auto result = payroll::uploadPayrollFile(file, data::ClsSalvora(database),
                                                       {"1", "ACME TRADING SDN BHD", today()}, settings);
        // A failed upload ends the run with its first message.
        if (!result.ok)
            state.SkipWithError(result.messages.front().text.c_str());
    }
    state.counters["records"] = kEmployees * kRecordsPerEmployee;
    // 69993 lines of 146 bytes is 10218978 bytes, about 10.2 MB.
    state.counters["MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}
// A fixed five iterations, since one upload already takes a long time.
BENCHMARK(PayrollUpload)->Unit(benchmark::kMillisecond)->Iterations(5);

void PayrollCheck(benchmark::State& state) {
    fs::create_directories(workFolder());
    const fs::path file = payrollFile();
    const fs::path database = workFolder() / "DBSalv5.accdb";
    // Copied once, outside the loop; every iteration checks against the same copy.
    fs::copy_file(deliveredDatabase(), database, fs::copy_options::overwrite_existing);
    const Settings settings;
    for (auto _ : state) {
        const auto result = payroll::checkPayrollFile(file, data::ClsSalvora(database),
                                                      {"1", "ACME TRADING SDN BHD", today()}, settings);
        // A failing check reports the first kept problem.
        if (!result.passes())
            state.SkipWithError(result.problems.kept().front().message.c_str());
    }
    state.counters["records"] = kEmployees * kRecordsPerEmployee;
}
BENCHMARK(PayrollCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the sqlite3 shell loading as many rows of seventeen columns into an empty table, process
// start included. Skipped when the shell is not installed.
void SqliteShellImport(benchmark::State& state) {
    // The shell looks sqlite3 up on the path; a nonzero status skips the benchmark.
    if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) {
        state.SkipWithError("sqlite3 shell not installed");
        return;
    }
    fs::create_directories(workFolder());
    const fs::path csv = workFolder() / "rows.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        // Seventeen comma-separated fields per row; the account steps forward once every seven
        // rows through i / 7.
        for (int i = 0; i < kEmployees * kRecordsPerEmployee; ++i)
            out << "3,MBBE," << 5140000000000LL + i / kRecordsPerEmployee << ",000005140000000000,01/01/2030,"
                << "12345678,E" << i
                << ",EMPLOYEE NAME,0,810101145515,MY,0,0,38500,45500,SALARY PAYMENT,ACME\n";
    }
    const fs::path database = workFolder() / "floor.db";
    // A single process creates the seventeen-column table, switches to CSV mode and imports the
    // file, so process start-up is inside the measured time.
    const std::string command =
        "sqlite3 " + database.string() +
        " \"CREATE TABLE t(a,b,c,d,e,f,g,h,i,j,k,l,m,n INTEGER,o INTEGER,p,q);\" \".mode csv\" \".import " +
        csv.string() + " t\"";
    for (auto _ : state) {
        state.PauseTiming();
        // The database file is removed between runs, with timing paused, so CREATE TABLE never
        // meets an existing table.
        fs::remove(database);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("sqlite3 .import failed");
    }
    state.counters["records"] = kEmployees * kRecordsPerEmployee;
}
BENCHMARK(SqliteShellImport)->Unit(benchmark::kMillisecond)->Iterations(5);

// A file of one 200 MB line is refused after reading its first megabyte.
void OneLineOf200MB(benchmark::State& state) {
    fs::create_directories(workFolder());
    const fs::path file = workFolder() / "one-line" / "SVASCII.DAT";
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        // 200 blocks of 1 MiB of 'S' with no line end make 209715200 bytes on a single line.
        const std::string block(1 << 20, 'S');
        for (int i = 0; i < 200; ++i)
            out << block;
    }
    const fs::path database = workFolder() / "DBSalv5.accdb";
    fs::copy_file(deliveredDatabase(), database, fs::copy_options::overwrite_existing);
    for (auto _ : state) {
        const auto result = payroll::uploadPayrollFile(file, data::ClsSalvora(database),
                                                       {"1", "ACME TRADING SDN BHD", today()}, Settings());
        // Here success is the failure case: the upload must refuse this file.
        if (result.ok)
            state.SkipWithError("a 200 MB line was accepted");
    }
    // The large file is removed once the runs are done.
    fs::remove(file);
}
BENCHMARK(OneLineOf200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
