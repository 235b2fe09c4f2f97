/*
 * Helpers shared by the backup and restore tests: a text dump of a database, table by table, for
 * comparing two databases; an insert of one salary row; and a folder kept unwritable for the life
 * of a scope. ReadOnlyFolder first removes the folder's write permission. If it can still be
 * written, it tries the immutable attribute, and its destructor undoes both.
 */
#pragma once

#include "data/ClsSalvora.h"
#include "data/DataTestSupport.h"
#include "data/Statement.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace salvora::backup::test {

using data::test::readBytes;
using data::test::TempFolder;
using data::test::writeBytes;

// Every table of a database file with every row, in a comparable text form.
inline std::string dumpTables(const std::filesystem::path& file) {
    data::Database db(file);
    std::string dump;
    // SQLite's own tables are left out and the tables are ordered by name, so two dumps of the
    // same data compare equal.
    auto tables = data::RecordSet::load(db, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite%' ORDER BY name");
    for (; !tables.eof(); tables.moveNext()) {
        const std::string table = tables.field("name").text();
        dump += "[" + table + "]\n";
        // Rows come in rowid order. Each value ends in "|", and a NULL is also marked "<null>", so
        // a NULL and an empty text dump differently.
        data::Statement rows(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (rows.step()) {
            for (int c = 0; c < rows.columnCount(); ++c)
                dump += rows.column(c).text() + (rows.column(c).isNull() ? "<null>|" : "|");
            dump += "\n";
        }
    }
    return dump;
}

inline void addSalaryRow(const data::AppFiles& files, const std::string& name, std::int64_t sen) {
    // The name and the amount in sen are bound as parameters; every other column is a fixed
    // literal.
    data::ClsSalvora(files).runSQL(
        "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, fld_EmpNo, "
        "fld_EmpName, fld_Amount1, fld_CrDate) VALUES ('0', 'ORVB', '1234567890', '1234567890', "
        "'1234567890', "
        "'E1', ?, ?, '25/01/2020')",
        {name, sen});
}

// A folder nobody may write into, even a process running as root (where the file system allows it).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
        std::filesystem::create_directories(m_folder);
        std::filesystem::permissions(m_folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (writable())
            m_immutable = std::system(("chattr +i '" + m_folder.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~ReadOnlyFolder() {
        if (m_immutable)
            (void)std::system(("chattr -i '" + m_folder.string() + "' 2>/dev/null").c_str());
        // Full owner rights are given back so the folder and its files can be removed afterwards.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool writable() const {
        const auto probe = m_folder / "probe";
        // Writability is tested by actually creating a file, because permission bits do not bind a
        // root process.
        const bool created = static_cast<bool>(std::ofstream(probe));
        std::error_code ignored;
        std::filesystem::remove(probe, ignored);
        return created;
    }

private:
    std::filesystem::path m_folder;
    bool m_immutable = false;
};

} // namespace salvora::backup::test
