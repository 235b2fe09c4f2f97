// The checks before a crediting file is written, against a register of twelve months of 9997
// employees (salary, EPF, SOCSO, income tax and a loan each): the review of what changed since the
// last file, the repeated-payment check, and the whole register's verification for comparison.

#include "BenchCompany.h"
#include "data/Database.h"
#include "data/SchemaUpgrade.h"
#include "history/ChangeReview.h"
#include "history/CreditLog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace salvora;
using namespace salvora::history;
using salvora::bench::zeroPadded;

namespace {

// 9997 employees at five lines each gives 49985 lines per month.
constexpr int kEmployees = 9997;
constexpr int kMonths = 12;

// Month 0 gives "25/01/2026", month 11 gives "25/12/2026" and month 12 wraps to "25/01/2027".
std::string crDateOf(int month) {
    return "25/" + zeroPadded(month % 12 + 1, 2) + "/" + std::to_string(2026 + month / 12);
}

// One month's payee lines; a month number moves some salaries and accounts so that the review finds work.
std::vector<LogLine> monthLines(int month) {
    std::vector<LogLine> lines;
    lines.reserve(static_cast<std::size_t>(kEmployees) * 5);
    for (int i = 0; i < kEmployees; ++i) {
        // An employee's salary account moves by 1000000 when i % 100 equals the month; for month
        // 12 that is i = 12, 112, and so on, 100 employees.
        const bool moved = i % 100 == month;
        LogLine salary{"1",
                       "MBBB",
                       zeroPadded(514000000000LL + i + (moved ? 1000000 : 0), 12),
                       {},
                       zeroPadded(i, 10),
                       "EMPLOYEE " + zeroPadded(i, 5),
                       zeroPadded(800101000000LL + i, 12),
                       Money::fromSen(350000 + i + (i % 50 == month ? 200000 : 0)),
                       Money(),
                       crDateOf(month)};
        // The salary's transaction account is its own account.
        salary.txnAcNo = salary.oriAcNo;
        lines.push_back(salary);
        // Each payment copies the salary line and replaces only the type, the transaction account
        // and the two amounts.
        const auto payment = [&](const char* type, std::string number, long long a1, long long a2) {
            LogLine line = salary;
            line.acType = type;
            line.txnAcNo = std::move(number);
            line.amount1 = Money::fromSen(a1);
            line.amount2 = Money::fromSen(a2);
            lines.push_back(line);
        };
        payment("3", zeroPadded(10000000 + i, 8), 38500, 45500);
        payment("4", zeroPadded(800101000000LL + i, 12), 1975, 6925);
        payment("5", zeroPadded(1234567800LL + i, 14), 12000, 0);
        // The type 7 account changes by one when i % 200 equals the month, about 50 employees per
        // month.
        payment("7", zeroPadded(700000000LL + i + (i % 200 == month ? 1 : 0), 16), 50000, 0);
    }
    return lines;
}

// The register file, built once for every benchmark of the run.
const std::filesystem::path& registerFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "salvora-bench-register.db";
        std::filesystem::remove(path);
        data::Database db(path, data::Database::OpenMode::Create);
        data::upgradeSchema(db);
        for (int month = 0; month < kMonths; ++month) {
            LogEntry entry;
            entry.writeTime = "20/01/2026 10:00:00";
            entry.crDate = crDateOf(month);
            entry.fileName = "AB12_V42_" + std::to_string(month) + ".DAT";
            entry.categories = "SALARY,EPF,SOCSO,TAX,LOANS";
            entry.fileSha256 = std::string(64, '0');
            salvora::history::registerFile(db, entry, monthLines(month));
        }
        return path;
    }();
    return file;
}

void BM_ReviewSinceLastFile(benchmark::State& state) {
    data::Database db(registerFile());
    // Month 12 is never registered, so comparing it with the register finds the accounts and
    // salaries its numbers move.
    const auto now = monthLines(kMonths);
    std::size_t changes = 0;
    for (auto _ : state) {
        const auto review = reviewSinceLastFile(db, now, 20);
        changes = review.changes.size();
        benchmark::DoNotOptimize(changes);
    }
    // Reports the change count from the last iteration.
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["lines"] = static_cast<double>(now.size());
}
BENCHMARK(BM_ReviewSinceLastFile)->Unit(benchmark::kMillisecond);

void BM_RepeatCheck(benchmark::State& state) {
    data::Database db(registerFile());
    const auto now = monthLines(kMonths);
    for (auto _ : state) {
        // The digest of the month's lines is computed inside the loop, so its cost is measured
        // along with the lookup for "25/01/2027".
        auto repeated = repeatedEntry(db, crDateOf(kMonths), linesDigest(now));
        benchmark::DoNotOptimize(repeated);
    }
}
BENCHMARK(BM_RepeatCheck)->Unit(benchmark::kMillisecond);

void BM_VerifyWholeRegister(benchmark::State& state) {
    data::Database db(registerFile());
    for (auto _ : state) {
        // Verifies all twelve registered months on each iteration.
        auto check = verifyLog(db);
        benchmark::DoNotOptimize(check);
    }
}
BENCHMARK(BM_VerifyWholeRegister)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
