/*
 * Gives every ClsSalvora of one file the same SQLite connection through a process-wide registry
 * keyed by the file's absolute normal path. The registry holds only weak pointers, so a
 * SharedConnection lives while some ClsSalvora holds it, and it opens its Database at the first
 * call. closeSharedConnection drops that Database, and the next call reopens it. Table emptying
 * resolves the name against the schema first, so only a real table's name is spliced into SQL.
 */
#include "data/ClsSalvora.h"

#include "common/Dialogs.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <optional>

namespace salvora::data {

namespace {

// The table's name exactly as the schema spells it; an unknown name never reaches SQL text.
std::string schemaTableName(Database& db, const std::string& table) {
    // NOCASE accepts any spelling of the name, and the schema's own spelling is returned. '!'
    // escapes the underscore so it matches literally, which excludes SQLite's internal tables such
    // as sqlite_sequence.
    auto set =
        RecordSet::load(db,
                        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE "
                        "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                        {table});
    if (set.eof())
        throw Error(SQLITE_ERROR, "no such table: " + table, "SQLite");
    return set.field("name").text();
}

std::string quotedIdentifier(const std::string& name) {
    std::string quoted = "\"";
    // Each embedded double quote is doubled: a"b becomes "a""b".
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

bool isAutoIncrement(Database& db, const std::string& table, const std::string& column) {
    int autoIncrement = 0;
    const int rc = sqlite3_table_column_metadata(db.handle(), "main", table.c_str(), column.c_str(), nullptr,
                                                 nullptr, nullptr, nullptr, &autoIncrement);
    if (rc != SQLITE_OK)
        throw db.error(rc);
    return autoIncrement != 0;
}

// Checks every column of the table and stops at the first one declared AUTOINCREMENT.
bool hasAutoNumber(Database& db, const std::string& table) {
    auto columns = RecordSet::load(db, "SELECT name FROM pragma_table_info(?)", {table});
    for (; !columns.eof(); columns.moveNext())
        if (isAutoIncrement(db, table, columns.field("name").text()))
            return true;
    return false;
}

} // namespace

// The connection of one file, opened on demand; the registry finds it by the file's normal form.
class SharedConnection {
public:
    explicit SharedConnection(std::filesystem::path file) : m_file(std::move(file)) {}

    // The connection is opened lazily under the mutex. Each call returns a handle that shares the
    // one connection.
    Database connection() {
        const std::lock_guard lock(m_mutex);
        if (!m_connection)
            m_connection.emplace(m_file);
        return m_connection->share();
    }
    void close() {
        const std::lock_guard lock(m_mutex);
        m_connection.reset();
    }

private:
    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::optional<Database> m_connection;
};

namespace {

struct Registry {
    std::mutex mutex;
    // The map holds weak pointers, so the registry alone never keeps a connection open.
    std::map<std::filesystem::path, std::weak_ptr<SharedConnection>> connections;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// A path that has no absolute form (an empty one) is its own key: opening it fails as before.
std::filesystem::path registryKey(const std::filesystem::path& file) {
    std::error_code code;
    const auto absolute = std::filesystem::absolute(file, code);
    // For example, "dir/../DBSalv5.accdb" and its absolute form give one key and so one
    // connection.
    return code ? file : absolute.lexically_normal();
}

std::shared_ptr<SharedConnection> sharedConnection(const std::filesystem::path& file) {
    auto& known = registry();
    const std::lock_guard lock(known.mutex);
    const auto key = registryKey(file);
    // For a new key, operator[] adds an empty weak entry, whose lock() yields null.
    auto& entry = known.connections[key];
    auto shared = entry.lock();
    if (!shared) {
        shared = std::make_shared<SharedConnection>(file);
        entry = shared;
    }
    // Removes the entries whose connections are gone. The entry just filled survives because
    // shared still holds it.
    std::erase_if(known.connections, [](const auto& item) { return item.second.expired(); });
    return shared;
}

} // namespace

void closeSharedConnection(const std::filesystem::path& file) {
    auto& known = registry();
    std::shared_ptr<SharedConnection> shared;
    {
        const std::lock_guard lock(known.mutex);
        const auto found = known.connections.find(registryKey(file));
        if (found != known.connections.end())
            shared = found->second.lock();
    }
    if (shared)
        shared->close();
}

ClsSalvora::ClsSalvora(const AppFiles& files) : ClsSalvora(files.working()) {}

// m_file is declared before m_shared, so it is already set when sharedConnection reads it.
ClsSalvora::ClsSalvora(std::filesystem::path databaseFile)
    : m_file(std::move(databaseFile)), m_shared(sharedConnection(m_file)) {}

Database ClsSalvora::getConnection() const {
    return m_shared->connection();
}

RecordSet ClsSalvora::returnRS(const std::string& sql, const std::vector<Value>& values) const {
    auto db = getConnection();
    return RecordSet::load(db, sql, values);
}

void ClsSalvora::runSQL(const std::string& sql, const std::vector<Value>& values) const {
    auto db = getConnection();
    db.execute(sql, values);
}

bool ClsSalvora::deleteAllAndResetAutoNum(const std::string& table) const {
    auto db = getConnection();
    Transaction transaction(db);
    const auto name = schemaTableName(db, table);
    db.execute("DELETE FROM " + quotedIdentifier(name));
    // The sqlite_sequence row exists only for AUTOINCREMENT tables. Removing it makes the next id
    // start at 1.
    const bool reset = hasAutoNumber(db, name);
    if (reset)
        db.execute("DELETE FROM sqlite_sequence WHERE name = ?", {name});
    // The commit comes only after the delete and the sequence reset have both succeeded.
    transaction.commit();
    return reset;
}

bool ClsSalvora::deleteAllAndResetAutoNum(const std::string& table, Dialogs& dialogs) const {
    try {
        return deleteAllAndResetAutoNum(table);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical,
                     errorText("Error Modules SharedUIFunctions-DeleteAllAndResetAutoNum: ", e));
        return false;
    }
}

} // namespace salvora::data
