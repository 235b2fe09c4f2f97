#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace salvora::data {

class Database;

// A database file is data, never code: it is taken only when its schema is one this program makes,
// object for object. Every table, index and trigger it holds must be one of Salvora's, with the very
// definition Salvora gives it; every object of its schema version must be there; and that version may
// not be newer than this program's. A view, a trigger or a table of its own, a definition changed
// (a column added, a trigger rewritten) or a version from the future is refused.

// The largest database a month with its staging makes: a file from outside that is larger (beside the
// room its register's lines take) is refused.
inline constexpr std::uintmax_t kMostMonthBytes = 128ull << 20;

// What makes db's schema one this program does not know, as "it ..." (for example "it holds a trigger
// tr_x that Salvora does not make"); nothing when it knows it. Throws salvora::Error on a database error.
std::optional<std::string> unknownSchema(Database& db);

// What makes the attached schema of db (a previous version's database, read for the migration) one this
// program cannot take, as "it ...": a trigger, a view, an object of a table no Salvora schema names, or
// a schema version (the previous versions kept none). Their tables' columns differ from this version's:
// the migration checks the columns it reads itself. Throws salvora::Error on a database error.
std::optional<std::string> foreignObjects(Database& db, const std::string& schema);

// Why the file cannot be read as a database, as "it ...": empty, unreadable, not a database at all, or
// damaged (SQLite's quick check). Nothing when SQLite finds it whole. Never throws; nothing is written
// into the file but SQLite's own roll-back of a transaction a kill cut short.
std::optional<std::string> fileDamage(const std::filesystem::path& file);

// Why the file is not a sound Salvora database, as "it ...": empty, not a database at all, damaged
// (SQLite's quick check), or a schema this program does not know. Nothing when it is sound. Never
// throws; nothing is written into the file but SQLite's own roll-back of a transaction a kill cut short.
std::optional<std::string> databaseProblem(const std::filesystem::path& file);

} // namespace salvora::data
