// The access class on a month of a large company: 10000 payment lines.
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "data/FileProtection.h"
#include "data/Transaction.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace salvora::data;
namespace fs = std::filesystem;

// Ten thousand payment rows, one per employee.
constexpr int kRows = 10000;

// Builds the database once per process through a function-local static, so every benchmark below
// shares the same files and only the first call pays for building them; the folder is wiped first
// so nothing from an earlier run remains.
const AppFiles& benchFiles() {
    static const AppFiles files = [] {
        const auto folder = fs::temp_directory_path() / "salvora-bench-access";
        fs::remove_all(folder);
        // Set with overwrite before the delivered database is created, so that creation reads this
        // value.
        setenv("SALVORA_PASSWORDHASHCOST", "min", 1);
        createDeliveredDatabase(folder, salvora::Settings());
        AppFiles result(folder);
        // The delivered database is moved from its protected name to the working name before a
        // connection is opened on it.
        fs::rename(result.protectedFile(), result.working());
        auto db = ClsSalvora(result).getConnection();
        // All inserts go into one transaction, committed once after the loop.
        Transaction transaction(db);
        // Names run backwards from the insert order, so the sort has work to do: i = 0 gets
        // "EMPLOYEE 10000" and i = 9999 gets "EMPLOYEE 1"; the amounts are 100000 + i sen.
        for (int i = 0; i < kRows; ++i)
            db.execute(
                "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpName, "
                "fld_TxnAcNo, fld_EmpNo, fld_Amount1, fld_Amount2) VALUES ('7', 'ORVB', ?, ?, ?, ?, ?, 0)",
                {std::to_string(1000000000000 + i), "EMPLOYEE " + std::to_string(kRows - i),
                 std::to_string(i), "0000000000", salvora::Money::fromSen(100000 + i)});
        transaction.commit();
        return result;
    }();
    return files;
}

// Each iteration reads every row sorted by name; the record count goes to DoNotOptimize so the
// result is used.
void ReturnRS10000Rows(benchmark::State& state) {
    const ClsSalvora db(benchFiles());
    for (auto _ : state) {
        auto set = db.returnRS("SELECT * FROM tbl_Transaction ORDER BY fld_EmpName");
        benchmark::DoNotOptimize(set.recordCount());
    }
}
BENCHMARK(ReturnRS10000Rows)->Unit(benchmark::kMillisecond);

// Each iteration empties tbl_RptLoan and resets its numbering before copying all rows in sorted
// order, so every pass inserts into an empty table of the same size.
void ResetAndOrderedInsert10000Rows(benchmark::State& state) {
    const ClsSalvora db(benchFiles());
    for (auto _ : state) {
        db.deleteAllAndResetAutoNum("tbl_RptLoan");
        db.runSQL("INSERT INTO tbl_RptLoan (fld_AcType, fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_TotLoan) "
                  "SELECT fld_AcType, fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_Amount1 FROM tbl_Transaction "
                  "ORDER BY fld_EmpName, fld_AcType, fld_TxnAcNo");
    }
}
BENCHMARK(ResetAndOrderedInsert10000Rows)->Unit(benchmark::kMillisecond);

// Compacts the shared database each iteration.
void CompactDatabase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(compactDatabase(benchFiles()));
}
BENCHMARK(CompactDatabase)->Unit(benchmark::kMillisecond);

// A single small query per iteration, timed in microseconds rather than milliseconds.
void OneQueryWithItsOwnConnection(benchmark::State& state) {
    const ClsSalvora db(benchFiles());
    for (auto _ : state)
        benchmark::DoNotOptimize(db.returnRS("SELECT * FROM tbl_Identity").recordCount());
}
BENCHMARK(OneQueryWithItsOwnConnection)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
