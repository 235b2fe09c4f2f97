// Staging and writing the crediting file of a full month: employees with salary, EPF, SOCSO, EIS,
// income tax and two loan lines each, from tbl_Transaction to the file. 9997 employees is the most the
// header's salary count holds; with 9999 the staging is measured alone.

#include "BenchCompany.h"
#include "crediting/CreditingBatch.h"
#include "crediting/CreditingFileWriter.h"
#include "crediting/Staging.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "data/Transaction.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace salvora;
using namespace salvora::crediting;
using salvora::bench::zeroPadded;

namespace {

// A delivered database whose month holds `employees` employees with seven payment rows each.
data::ClsSalvora monthDatabase(const std::filesystem::path& folder, int employees) {
    // The folder is wiped so each benchmark starts from a freshly delivered database.
    std::filesystem::remove_all(folder);
    setenv("SALVORA_PASSWORDHASHCOST", "min", 1);
    data::createDeliveredDatabase(folder, Settings());
    const data::AppFiles files(folder);
    // Moves the delivered file from its protected name to the working name before the connection
    // opens it.
    std::filesystem::rename(files.protectedFile(), files.working());
    data::ClsSalvora db(files);
    auto connection = db.getConnection();
    data::Transaction transaction(connection);
    // Every row of one employee shares the same employee fields. For i = 7: fld_EmpNo is
    // "0000000007", the name is "EMPLOYEE 00007", fld_IDNo is "800101000007", and fld_AcNo is
    // "000000" before the 12-digit account.
    const auto add = [&](const char* type, const std::string& account, const std::string& number, int i,
                         long long amount1, long long amount2) {
        connection.execute("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, "
                           "fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, "
                           "fld_MStatus, fld_WifeCode, fld_Amount1, fld_Amount2, fld_PayDesc) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {type, "MBBB", account, "000000" + account, number, zeroPadded(i, 10),
                            "EMPLOYEE " + zeroPadded(i, 5), "0", zeroPadded(800101000000LL + i, 12), "MY",
                            "0", "0", Money::fromSen(amount1), Money::fromSen(amount2), "SALARY PAYMENT"});
    };
    // Seven rows per employee, of types 1, 3, 4, 5, 9, 8 and A, all on the account 514000000000 +
    // i; for example i = 3 gives "514000000003".
    for (int i = 0; i < employees; ++i) {
        const auto account = zeroPadded(514000000000LL + i, 12);
        const auto idNo = zeroPadded(800101000000LL + i, 12);
        // The salary is 350000 + i sen, so no two employees have the same salary.
        add("1", account, account, i, 350000 + i, 0);
        add("3", account, zeroPadded(10000000 + i, 8), i, 38500, 45500);
        add("4", account, idNo, i, 1975, 6905);
        add("5", account, zeroPadded(123456789 + i, 14), i, 25000, 0);
        add("9", account, zeroPadded(1234500000000LL + i, 13), i, 50000, 0);
        add("8", account, zeroPadded(12340000000000LL + i, 14), i, 30000, 0);
        // Types 4 and A both use the ID number as their transaction account.
        add("A", account, idNo, i, 790, 790);
    }
    // Commits all rows before the database is returned by value.
    transaction.commit();
    return db;
}

// Seven true flags, so every category is selected for staging.
const CategorySelection kEveryCategory{true, true, true, true, true, true, true};

// The database and batch are built outside the timed loop. Each iteration stages through
// getEncrypt, reads the staged lines back and writes the file into the folder; a failed write ends
// the run with its message.
void BM_StageAndWrite(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "salvora-bench-credit";
    const auto db = monthDatabase(folder, static_cast<int>(state.range(0)));
    const auto batch = bench::benchCompany("N");
    for (auto _ : state) {
        getEncrypt(db, kEveryCategory);
        const auto result = encrypts(batch, readStagedLines(db), folder);
        if (!result.written())
            state.SkipWithError(result.message.c_str());
    }
    // Items are the seven staged rows per employee for each iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 7);
    std::filesystem::remove_all(folder);
}

// Measures staging without writing; adding the line count to recCnt keeps both results in use.
void BM_Stage(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "salvora-bench-stage";
    const auto db = monthDatabase(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto counts = getEncrypt(db, kEveryCategory);
        benchmark::DoNotOptimize(readStagedLines(db).size() + counts.recCnt);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 7);
    std::filesystem::remove_all(folder);
}

} // namespace

// The writing benchmark stays at 9997 employees; the staging alone runs at 9999.
BENCHMARK(BM_StageAndWrite)->Arg(9997)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
