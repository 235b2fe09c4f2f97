// The record list with a full month: 9999 employees, each with EPF, SOCSO, EIS, income-tax and two loan
// rows. Measures a full rebuild with its first page, a name search and a page move.
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "data/Transaction.h"
#include "entry/RecordBrowser.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace salvora;

// 9999 employees, at seven rows each, gives 69993 rows.
constexpr int kEmployees = 9999;

// Built once per process as a function-local static. Creation failing aborts the run, so no
// benchmark ever runs on a half-built database.
const data::ClsSalvora& monthDatabase() {
    static const data::ClsSalvora db = [] {
        setenv("SALVORA_PASSWORDHASHCOST", "min", 1);
        const auto folder = std::filesystem::temp_directory_path() / "salvora-bench-entry";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const data::AppFiles files(folder);
        if (!data::createDeliveredDatabase(folder, Settings()).ok)
            std::abort();
        // The delivered file moves from its protected name to the working name before a connection
        // opens it.
        std::filesystem::rename(files.protectedFile(), files.working());
        data::ClsSalvora cls(files);
        auto connection = cls.getConnection();
        data::Transaction transaction(connection);
        // Bank, employee number, IC fields, country and status codes are fixed in the SQL text.
        // The parameters bind type, account, the account with "0000" in front, transaction
        // account, name, both amounts and the record status.
        const std::string insert =
            "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
            "fld_EmpNo, "
            "fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, fld_Amount1, "
            "fld_Amount2, fld_RecStatus) VALUES (?, 'MBBE', ?, ?, ?, '0000000000', ?, '0', '810101145515', "
            "'MY', "
            "'0', '0', ?, ?, ?)";
        for (int i = 0; i < kEmployees; ++i) {
            // Accounts are 7000000000 + i; the account search below matches i = 5000.
            const std::string acNo = std::to_string(7000000000LL + i);
            char name[32];
            // Multiplying by 7919 scatters the names against the insert order: i = 1 gives
            // "EMPLOYEE 07919" and i = 2 gives "EMPLOYEE 15838". Because 7919 shares no factor
            // with 100000, the names are distinct for i below 100000.
            std::snprintf(name, sizeof name, "EMPLOYEE %05d", (i * 7919) % 100000);
            // Only the middle employee, i = 4999, gets status "A"; every other employee gets an
            // empty status.
            const std::string recStatus = i == kEmployees / 2 ? "A" : "";
            auto row = [&](const char* type, const std::string& txn, std::int64_t a1, std::int64_t a2) {
                connection.execute(insert, {type, acNo, "0000" + acNo, txn, name, a1, a2, recStatus});
            };
            row("1", acNo, 350000, 0);
            row("3", "15165313", 38500, 45500);
            row("4", "810101145515", 1475, 5165);
            row("A", "810101145515", 590, 590);
            row("5", "00001234567801", 12000, 0);
            row("7", "80350100006988", 50000, 0);
            row("8", "80340100006988", 25050, 0);
        }
        transaction.commit();
        return cls;
    }();
    return db;
}

// Each iteration rebuilds the whole list and takes its first page.
void BM_RebuildAndFirstPage(benchmark::State& state) {
    entry::RecordBrowser list(monthDatabase());
    for (auto _ : state) {
        list.showAll();
        benchmark::DoNotOptimize(list.page().lines.size());
    }
}
BENCHMARK(BM_RebuildAndFirstPage)->Unit(benchmark::kMillisecond);

// The list is filled once before timing, so the loop measures only the search for "employee 1".
void BM_SearchByName(benchmark::State& state) {
    entry::RecordBrowser list(monthDatabase());
    list.showAll();
    for (auto _ : state) {
        list.search("employee 1");
        benchmark::DoNotOptimize(list.page().lines.size());
    }
}
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

// "7000005000" is the account of employee i = 5000.
void BM_SearchByAccount(benchmark::State& state) {
    entry::RecordBrowser list(monthDatabase());
    list.showAll();
    for (auto _ : state) {
        list.search("7000005000");
        benchmark::DoNotOptimize(list.page().lines.size());
    }
}
BENCHMARK(BM_SearchByAccount)->Unit(benchmark::kMillisecond);

// Each iteration moves one page onward from where the previous iteration left the list.
void BM_PageMove(benchmark::State& state) {
    entry::RecordBrowser list(monthDatabase());
    list.showAll();
    for (auto _ : state) {
        list.move(entry::PageMove::Next);
        benchmark::DoNotOptimize(list.page().lines.size());
    }
}
BENCHMARK(BM_PageMove)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
