// Runs the real salvora executable on a small month and kills it with SIGKILL at random moments of
// import, credit, backup, restore and password; after each kill the next command must work and the
// database must hold exactly the state before or after the killed command. Usage:
//   crash_test SALVORA WORK_FOLDER [--seed N] [--seconds S]
// The seed is printed first, so that a failing run can be replayed with --seed.

#include "data/ClsSalvora.h"
#include "data/FileProtection.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn so each child inherits this process's environment, including the password
// variables run sets just before.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    int status = -1; // exit code, or -1 when killed
    std::string out;
};

// A file that cannot be opened yields an empty string, since the stream then gives no characters.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Harness {
public:
    // home() and run use an empty home path until prepare sets it.
    Harness(fs::path salvora, fs::path work) : m_salvora(std::move(salvora)), m_work(std::move(work)) {}

    const fs::path& home() const { return m_home; }
    const fs::path& work() const { return m_work; }

    // Runs salvora with args and the given passwords; when killAfter is set, kills it then.
    Run run(const std::vector<std::string>& args, const std::string& password,
            const std::string& newPassword = {},
            std::optional<std::chrono::microseconds> killAfter = std::nullopt) const {
        // The passwords reach the child through its environment; setenv changes this process, so
        // each run overwrites the previous run's values, an empty new password included.
        setenv("SALVORA_PASSWORD", password.c_str(), 1);
        setenv("SALVORA_NEW_PASSWORD", newPassword.c_str(), 1);
        std::vector<std::string> all = {m_salvora.string(), "--home", m_home.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of all, which must stay alive until posix_spawn returns.
        for (auto& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const auto outFile = m_work / "out.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard input comes from /dev/null, so a read by the child gets end of file at once
        // instead of waiting.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Both output files are truncated on each run, so out.txt, err.txt and lastErrors describe
        // the latest run only.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (m_work / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn reports failure through its return value, not errno, so that value goes to
        // strerror.
        if (const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
            failure != 0)
            throw std::runtime_error("cannot start " + m_salvora.string() + ": " + std::strerror(failure));
        posix_spawn_file_actions_destroy(&actions);
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            // Until waitpid reaps it, the child keeps its pid even after exiting, so this kill
            // cannot reach another process; a child that already ended keeps its exit status.
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Run result;
        // A killed child reports -1; a child that finished before the kill keeps its own exit
        // code, so status 0 means it ran to a successful end.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = bytesOf(outFile);
        return result;
    }

    std::string lastErrors() const { return bytesOf(m_work / "err.txt"); }

    void prepare() {
        fs::remove_all(m_work);
        m_home = m_work / "app";
        fs::create_directories(m_work / "usb");
        fs::create_directories(m_work / "target");
        // init runs with an empty password, then the first password command changes the delivered
        // 246135 to Pw0001, the password CrashTest starts from.
        expect(run({"init"}, ""), "init");
        expect(run({"password"}, "246135", "Pw0001"), "first password");
        // The company of the month, written into the protected file as a previous session left it.
        const salvora::data::ClsSalvora db(m_home / "SecureDB5.exe");
        db.runSQL("UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME', fld_Source = '1', "
                  "fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781'");
        // The two files hold different employees, so their imported months have different
        // fingerprints; CrashTest::prepare insists on that.
        writePayroll("a.dat", {{"AHMAD BIN ALI", "0000150000"},
                               {"SITI BINTI ABU", "0000098765"},
                               {"RAVI A/L KUMAR", "0000123400"}});
        writePayroll("b.dat", {{"LIM AH KOW", "0000222200"}, {"MARY ANNE", "0000011100"}});
    }

    // Any nonzero status, including -1 for a killed run, becomes an exception.
    static void expect(const Run& run, const std::string& what) {
        if (run.status != 0)
            throw std::runtime_error(what + " failed with exit " + std::to_string(run.status));
    }

private:
    // Salary records of 144 characters, each field at its position.
    void writePayroll(const std::string& name, const std::vector<std::pair<std::string, std::string>>& rows) {
        std::string text;
        int account = 1;
        for (const auto& [employee, amount] : rows) {
            std::string record(144, ' ');
            // put takes 1-based positions and overwrites value.size() characters in place, so the
            // record stays 144 characters long.
            const auto put = [&](std::size_t position, const std::string& value) {
                record.replace(position - 1, value.size(), value);
            };
            put(1, "S");
            // Worked for the first row: account 1 gives the digit 1 here and is then raised, so
            // the employee code below is E002; the second row gets 2 and E003.
            put(2, "MBBE514012345678" + std::to_string(account++ % 10));
            put(51, "E00" + std::to_string(account));
            put(61, employee);
            put(101, "0810101145515");
            put(122, "MY1");
            // The ten-digit amount plus ten zeros fills positions 125 to 144, the end of the
            // record.
            put(125, amount + "0000000000");
            text += record + "\r\n";
        }
        std::ofstream(m_work / name, std::ios::binary) << text;
    }

    fs::path m_salvora;
    fs::path m_work;
    fs::path m_home;
};

// The month's records of a database file, in their order: the state a command leaves.
std::string fingerprint(const fs::path& database) {
    // Rows are taken in rowid order as name:amount joined by commas. A null amount shows as null
    // and an empty table as an empty string, so every state gives a comparable text.
    auto rows = salvora::data::ClsSalvora(database).returnRS(
        "SELECT ifnull(group_concat(fld_EmpName || ':' || ifnull(fld_Amount1, 'null'), ','), '') AS month "
        "FROM (SELECT * FROM tbl_Transaction ORDER BY rowid)");
    return rows.field("month").text();
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Command { Import, Credit, Backup, Restore, Password };

const std::map<Command, const char*> kNames = {{Command::Import, "import"},
                                               {Command::Credit, "credit"},
                                               {Command::Backup, "backup"},
                                               {Command::Restore, "restore"},
                                               {Command::Password, "password"}};

class CrashTest {
public:
    // The same seed gives the same sequence of commands and delays.
    CrashTest(Harness& harness, std::uint64_t seed) : m_h(harness), m_random(seed) {}

    void prepare() {
        m_h.prepare();
        m_password = "Pw0001";
        m_known = {m_password};
        // Each fingerprint is the state a finished import of that file leaves. These imports
        // bypass runCommand and settle, so m_nextImport still names a.dat when the kills start.
        for (const auto* file : {"a.dat", "b.dat"}) {
            Harness::expect(m_h.run({"import", (m_h.work() / file).string()}, m_password), file);
            m_month[file] = fingerprint(m_h.home() / "SecureDB5.exe");
        }
        if (m_month["a.dat"] == m_month["b.dat"])
            throw Failure("the two payroll files give the same month");
        // Every command once to the end: it must succeed, and it gives the time a run takes.
        for (const auto command :
             {Command::Backup, Command::Import, Command::Credit, Command::Restore, Command::Password}) {
            const auto started = Clock::now();
            Harness::expect(runCommand(command, std::nullopt), kNames.at(command));
            m_duration[command] =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
            // With ended true, settle also adopts the new password from the Password run, since
            // every later command logs in with m_password.
            settle(command, true);
        }
    }

    // One killed command and the checks after it; answers a line describing it.
    std::string killOne(int iteration) {
        // The range 0 to 4 maps onto the five Command values in declaration order.
        const auto command = static_cast<Command>(std::uniform_int_distribution<int>(0, 4)(m_random));
        const auto full = m_duration.at(command).count();
        // A third of the kills fall in the closing part of the run, where the database goes back under its
        // protected name.
        const bool closing = std::uniform_int_distribution<int>(0, 2)(m_random) == 0;
        // Worked with a full run of 1000 us: a closing kill falls between 800 and 1050 us and any
        // other between 0 and 1100 us, so some runs end before the kill.
        const auto delay = std::chrono::microseconds(
            closing ? std::uniform_int_distribution<long long>(full * 80 / 100, full * 105 / 100)(m_random)
                    : std::uniform_int_distribution<long long>(0, full * 110 / 100)(m_random));
        const std::string what = "#" + std::to_string(iteration) + " " + kNames.at(command) +
                                 " killed after " + std::to_string(delay.count()) + " us";
        // Both states are taken before the run, since check compares the outcome against them.
        const auto before = fingerprint(m_h.home() / "SecureDB5.exe");
        const auto backupBefore = backupFingerprint();
        const auto run = runCommand(command, delay);
        // Only a run that exited with status 0 counts as ended; a killed run reports -1.
        settle(command, run.status == 0);
        check(command, before, backupBefore, what);
        return what + (run.status == 0 ? " (it had ended)" : "");
    }

private:
    Run runCommand(Command command, std::optional<std::chrono::microseconds> killAfter) {
        switch (command) {
        case Command::Import:
            // The file is recorded so that check knows which month a finished import would leave.
            m_importing = m_nextImport;
            return m_h.run({"import", (m_h.work() / m_importing).string()}, m_password, {}, killAfter);
        case Command::Credit:
            return m_h.run({"credit", "--to", (m_h.work() / "target").string()}, m_password, {}, killAfter);
        case Command::Backup:
            return m_h.run({"backup", (m_h.work() / "usb").string()}, m_password, {}, killAfter);
        case Command::Restore:
            return m_h.run({"restore", (m_h.work() / "usb").string()}, m_password, {}, killAfter);
        case Command::Password:
            // m_passwordCount starts at 1, so the first new password is Pw1002, then Pw1003;
            // substr keeps four digits, giving six characters.
            m_newPassword = "Pw" + std::to_string(1000 + ++m_passwordCount).substr(0, 4);
            return m_h.run({"password"}, m_password, m_newPassword, killAfter);
        }
        return {};
    }

    // After a command that ended, or after a kill, the state the next one starts from.
    void settle(Command command, bool ended) {
        // The file alternates after every import, killed or not.
        if (command == Command::Import)
            m_nextImport = m_nextImport == "a.dat" ? "b.dat" : "a.dat";
        if (command == Command::Password) {
            // Exactly one of the two passwords opens the database.
            const bool oldWorks = m_h.run({"list", "--csv"}, m_password).status == 0;
            const bool newWorks = m_h.run({"list", "--csv"}, m_newPassword).status == 0;
            if (oldWorks == newWorks)
                throw Failure(std::string("after password: the old password ") + (oldWorks ? "and" : "nor") +
                              " the new one " + (oldWorks ? "both work" : "works") + "; " + m_h.lastErrors());
            // A killed password change may leave either password in force; a finished one must
            // leave the new one.
            if (ended && !newWorks)
                throw Failure("password ended but the new password does not work");
            if (newWorks) {
                m_password = m_newPassword;
                m_known.push_back(m_newPassword);
            }
        }
    }

    // A restore brings back the password of its backup: the next command logs in with the current
    // password, else with an earlier one.
    bool listWithAKnownPassword() {
        // Tries the current password first, then the known ones from newest to oldest, and adopts
        // the first that opens the database.
        if (m_h.run({"list", "--csv"}, m_password).status == 0)
            return true;
        for (auto known = m_known.rbegin(); known != m_known.rend(); ++known)
            if (m_h.run({"list", "--csv"}, *known).status == 0) {
                m_password = *known;
                return true;
            }
        return false;
    }

    std::optional<std::string> backupFingerprint() const {
        const auto backup = m_h.work() / "usb" / "SecureDB5.exe";
        // No backup yet is a valid state and gives nullopt; a backup that exists must be a sound
        // database, even straight after a killed backup.
        if (!fs::exists(backup))
            return std::nullopt;
        if (!salvora::data::isSoundDatabase(backup))
            throw Failure("the backup SecureDB5.exe is not a sound database");
        return fingerprint(backup);
    }

    void check(Command command, const std::string& before, const std::optional<std::string>& backupBefore,
               const std::string& what) {
        // The next command must succeed with some known password before anything else is checked;
        // its errors are read from err.txt.
        if (!listWithAKnownPassword())
            throw Failure(what + ": the next command failed: " + m_h.lastErrors());
        // After that command, none of the working or temporary names may remain in the application
        // folder.
        for (const auto& entry : fs::directory_iterator(m_h.home())) {
            const auto name = entry.path().filename().string();
            if (name.ends_with(".tmp") || name == "DBSalv5.accdb" || name == "Temp.accdb" ||
                name == "DBSalv5O.accdb" || name.find(".damaged-") != std::string::npos)
                throw Failure(what + ": " + name + " is left in the application folder");
        }
        const auto after = fingerprint(m_h.home() / "SecureDB5.exe");
        // Worked: a killed import may leave the month before or that file's month, and a killed
        // restore the month before or the backup's; any other command may leave only the month
        // before.
        std::set<std::string> allowed = {before};
        if (command == Command::Import)
            allowed.insert(m_month.at(m_importing));
        if (command == Command::Restore && backupBefore)
            allowed.insert(*backupBefore);
        if (!allowed.contains(after))
            throw Failure(what + ": the database holds neither the state before nor the one after:\n  " +
                          after + "\n  before: " + before);
        const auto backupAfter = backupFingerprint();
        // A backup does not change the database, so a new backup may hold only the earlier backup
        // or the month before; every other command must leave the backup as it was.
        if (command == Command::Backup) {
            if (backupAfter != backupBefore && backupAfter != before)
                throw Failure(what + ": the backup holds neither the earlier backup nor the database");
        } else if (backupAfter != backupBefore) {
            throw Failure(what + ": the backup changed");
        }
        // Every .DAT file in the application and target folders must pass verify, which runs with
        // an empty password.
        for (const auto& folder : {m_h.home(), m_h.work() / "target"})
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".DAT" &&
                    m_h.run({"verify", entry.path().string()}, "").status != 0)
                    throw Failure(what + ": " + entry.path().string() + " is not a whole crediting file");
    }

    Harness& m_h;
    std::mt19937_64 m_random;
    // Full-run time of each command, measured in prepare.
    std::map<Command, std::chrono::microseconds> m_duration;
    // Fingerprint after a whole import of each payroll file, keyed by file name.
    std::map<std::string, std::string> m_month;
    std::string m_password;
    // Every password adopted so far, oldest first.
    std::vector<std::string> m_known;
    std::string m_newPassword;
    int m_passwordCount = 1;
    std::string m_nextImport = "a.dat";
    std::string m_importing;
};

} // namespace

int main(int argc, char** argv) {
    // The exit status is 2 for a wrong call, 1 for a failure, and 0 when the time runs out with
    // nothing lost.
    if (argc < 3) {
        std::cerr << "usage: crash_test SALVORA WORK_FOLDER [--seed N] [--seconds S]\n";
        return 2;
    }
    std::uint64_t seed = std::random_device{}();
    double seconds = 45;
    // Options are read in pairs from the third argument; an unknown option is skipped with its
    // value, and a trailing option without a value is ignored.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed")
            seed = std::stoull(argv[i + 1]);
        else if (option == "--seconds")
            seconds = std::stod(argv[i + 1]);
    }
    std::cout << "crash test seed " << seed << " (replay with --seed " << seed << ")" << std::endl;
    // Set once here and inherited by every child, so password hashing runs at its minimum cost.
    setenv("SALVORA_PASSWORDHASHCOST", "min", 1);
    // All files live under WORK_FOLDER/crash, which prepare wipes first.
    Harness harness(argv[1], fs::path(argv[2]) / "crash");
    CrashTest test(harness, seed);
    int kills = 0;
    try {
        test.prepare();
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        // The time is checked only between kills, so the last one may finish after the set
        // seconds.
        while (Clock::now() < end) {
            std::cout << test.killOne(++kills) << std::endl;
        }
    } catch (const std::exception& e) {
        std::cout << "FAILED with seed " << seed << ": " << e.what() << std::endl;
        return 1;
    }
    std::cout << kills << " kills, nothing lost (seed " << seed << ")" << std::endl;
    // The work folder is removed only after a passing run, so a failed run leaves its files for
    // inspection.
    fs::remove_all(harness.work());
    return 0;
}
