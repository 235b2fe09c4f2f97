// Writing the crediting file of a full month: employees with salary, EPF, SOCSO, EIS, income tax and
// two loan lines each. 9997 employees is the most the header's salary count can hold.

#include "BenchCompany.h"
#include "crediting/CreditingFileWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace salvora;
using namespace salvora::crediting;
using salvora::bench::zeroPadded;

namespace {

// Builds the staged lines directly in memory, with no database, reserving seven lines per
// employee.
std::vector<StagedLine> fullMonth(int employees) {
    std::vector<StagedLine> lines;
    lines.reserve(static_cast<std::size_t>(employees) * 7);
    for (int i = 0; i < employees; ++i) {
        StagedLine salary;
        salary.acType = "1";
        salary.acBank = "MBBB";
        salary.oriAcNo = zeroPadded(514000000000LL + i, 12);
        // The same number padded to 18 digits; for i = 3 this is "000000514000000003".
        salary.acNo = zeroPadded(514000000000LL + i, 18);
        salary.txnAcNo = salary.oriAcNo;
        salary.empNo = zeroPadded(i, 10);
        salary.empName = std::string("EMPLOYEE ").append(zeroPadded(i, 5));
        salary.icInd = "0";
        salary.idNo = zeroPadded(800101000000LL + i, 12);
        salary.wifeCode = "0";
        salary.countryCode = "MY";
        salary.amount1 = Money::fromSen(350000 + i);
        salary.payDesc = "SALARY PAYMENT";
        lines.push_back(salary);
        // Each payment copies the salary line and replaces only the type, the transaction account
        // and the two amounts, so every other field matches the employee.
        const auto payment = [&](const char* type, std::string number, long long a1, long long a2) {
            StagedLine line = salary;
            line.acType = type;
            line.txnAcNo = std::move(number);
            line.amount1 = Money::fromSen(a1);
            line.amount2 = Money::fromSen(a2);
            lines.push_back(line);
        };
        payment("3", zeroPadded(10000000 + i, 8), 38500, 45500);
        // Types 4 and A carry the ID number as their transaction account.
        payment("4", salary.idNo, 1975, 6905);
        payment("5", zeroPadded(123456789 + i, 14), 25000, 0);
        payment("9", zeroPadded(1234500000000LL + i, 13), 50000, 0);
        payment("8", zeroPadded(12340000000000LL + i, 14), 30000, 0);
        payment("A", salary.idNo, 790, 790);
    }
    return lines;
}

// The lines and batch are built once, outside the timed loop, so only the writing is measured.
void BM_WriteCreditingFile(benchmark::State& state) {
    const auto lines = fullMonth(static_cast<int>(state.range(0)));
    // "Y" sets the first-time registration modes and the activation flags alike.
    const auto batch = bench::benchCompany("Y");
    const auto folder = std::filesystem::temp_directory_path() / "salvora-bench-crediting";
    // The target folder must exist before the writer puts the file there.
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        const auto result = encrypts(batch, lines, folder);
        if (!result.written())
            state.SkipWithError(result.message.c_str());
    }
    // The records counter is the staged lines plus four.
    state.counters["records"] = static_cast<double>(lines.size() + 4);
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_WriteCreditingFile)->Arg(9997)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
