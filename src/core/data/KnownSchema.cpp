/*
 * Decides whether a database file is one this program would have made. Reference schemas are built
 * once, one per known version, by running the base script and upgrading an in-memory database to
 * that version. Each is kept as a map keyed by object type and lower-cased name, holding the
 * blank-folded SQL. A file is first range-checked by version. Its objects must all exist in the
 * latest schema with identical folded SQL, and every object of its own version must be present. A
 * separate check vets an attached previous-version schema by object type and table only.
 * fileDamage and databaseProblem wrap these checks, turning every exception into an "it ..."
 * sentence.
 */
#include "data/KnownSchema.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/Statement.h"
#include "common/Error.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace salvora::data {

namespace {

// The objects of a schema by type and name (names folded: SQLite ignores their case), each with its
// name as spelt and its definition, blanks folded; SQLite's own indexes have none.
struct Definition {
    // The name with its original case, used in messages.
    std::string name;
    // The folded CREATE text that objects are compared by.
    std::string sql;
};
using Objects = std::map<std::pair<std::string, std::string>, Definition>;

// A run of space, tab, CR or LF becomes one space; leading and trailing blanks are dropped, since
// a space is written only before a following character. For example "CREATE  TABLE\n t" gives
// "CREATE TABLE t". Blanks inside quoted text are folded too.
std::string folded(const std::string& sql) {
    std::string text;
    bool blank = false;
    for (const char c : sql) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !text.empty();
            continue;
        }
        if (blank)
            text += ' ';
        blank = false;
        text += c;
    }
    return text;
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lowerCase(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Two rows with the same type and case-folded name collapse into one entry, and the later row
// wins.
Objects objectsOf(Database& db) {
    Objects objects;
    auto rows = RecordSet::load(db, "SELECT type, name, sql FROM sqlite_master");
    for (; !rows.eof(); rows.moveNext())
        objects[{rows.field("type").text(), lowerCase(rows.field("name").text())}] = {
            rows.field("name").text(), folded(rows.field("sql").text())};
    return objects;
}

// The schema each version of this program makes, index = version.
const std::vector<Objects>& knownSchemas() {
    // Built on the first call, one in-memory database per version from 0 to latestSchemaVersion().
    // If the build throws, the next call tries again.
    static const std::vector<Objects> schemas = [] {
        std::vector<Objects> made;
        for (int version = 0; version <= latestSchemaVersion(); ++version) {
            Database db(":memory:", Database::OpenMode::Create);
            db.executeScript(schemaSql());
            upgradeSchema(db, version);
            made.push_back(objectsOf(db));
        }
        return made;
    }();
    return schemas;
}

std::string named(const std::string& type, const Definition& definition) {
    return type + " " + definition.name;
}

std::optional<std::string> unknownObject(const Objects& file) {
    // Every file is compared with the latest schema, whatever its own version. The first mismatch
    // in map order, by type and then name, is reported.
    const auto& known = knownSchemas().back();
    for (const auto& [object, definition] : file) {
        const auto found = known.find(object);
        if (found == known.end())
            return "it holds a " + named(object.first, definition) + " that Salvora does not make";
        if (found->second.sql != definition.sql)
            return "its " + named(object.first, definition) + " differs from the one Salvora makes";
    }
    return std::nullopt;
}

// Tables are named first: a missing table takes its indexes with it.
std::optional<std::string> missingObject(const Objects& file, int version) {
    // The index is safe only because unknownSchema has already range-checked the version.
    const auto& expected = knownSchemas()[static_cast<std::size_t>(version)];
    // The first pass looks only at tables and the second at everything else.
    for (const bool tables : {true, false})
        for (const auto& [object, definition] : expected)
            if ((object.first == "table") == tables && !file.contains(object))
                return "it lacks the " + named(object.first, definition) + " of its schema";
    return std::nullopt;
}

// SQLite's own verdict on the file: "ok", or its first finding.
std::string quickCheck(Database& db) {
    auto result = RecordSet::load(db, "PRAGMA quick_check");
    return result.eof() ? std::string() : result.field("quick_check").text();
}

} // namespace

std::optional<std::string> unknownSchema(Database& db) {
    // The version is checked first because missingObject indexes knownSchemas by it.
    const int version = schemaVersion(db);
    if (version < 0 || version > latestSchemaVersion())
        return "its schema is of version " + std::to_string(version) + ", which this Salvora (version " +
               std::to_string(latestSchemaVersion()) + ") does not know";
    const auto objects = objectsOf(db);
    if (auto unknown = unknownObject(objects))
        return unknown;
    return missingObject(objects, version);
}

std::optional<std::string> foreignObjects(Database& db, const std::string& schema) {
    // The schema name is spliced into the SQL text, so it must be the name of an attached schema.
    const int version = static_cast<int>(firstInteger(db, "PRAGMA " + schema + ".user_version"));
    if (version != 0)
        return "it carries a schema version (" + std::to_string(version) + ") that no previous version kept";
    const auto& known = knownSchemas().back();
    auto rows = RecordSet::load(db, "SELECT type, name, tbl_name FROM " + schema + ".sqlite_master");
    for (; !rows.eof(); rows.moveNext()) {
        const auto type = rows.field("type").text();
        const auto table = lowerCase(rows.field("tbl_name").text());
        // An index's tbl_name is its table, so indexes pass when they belong to a latest-schema
        // table or to tbl_salary. Any type other than table or index is refused.
        const bool salvoraTable = table == "tbl_salary" || known.contains({"table", table});
        if ((type != "table" && type != "index") || !salvoraTable)
            return "it holds a " + type + " " + rows.field("name").text() + " that Salvora does not make";
    }
    return std::nullopt;
}

std::optional<std::string> fileDamage(const std::filesystem::path& file) {
    std::error_code code;
    // The empty-file case is caught here by size, before any open is attempted.
    const auto size = std::filesystem::file_size(file, code);
    if (code)
        return "it cannot be read (" + code.message() + ")";
    if (size == 0)
        return "it is empty";
    try {
        Database db(file);
        if (const auto verdict = quickCheck(db); verdict != "ok")
            return "it is damaged (" + verdict + ")";
        return std::nullopt;
    } catch (const Error& e) {
        return "it is not a readable database (" + e.description() + ")";
    } catch (const std::exception& e) {
        return "it is not a readable database (" + std::string(e.what()) + ")";
    }
}

// When the file passes the damage check, it is opened a second time for the schema comparison.
std::optional<std::string> databaseProblem(const std::filesystem::path& file) {
    if (auto damage = fileDamage(file))
        return damage;
    try {
        Database db(file);
        return unknownSchema(db);
    } catch (const Error& e) {
        return "it is not a readable database (" + e.description() + ")";
    } catch (const std::exception& e) {
        return "it is not a readable database (" + std::string(e.what()) + ")";
    }
}

} // namespace salvora::data
