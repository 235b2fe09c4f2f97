#pragma once

#include <filesystem>

namespace salvora::data {

class Database;

// The schema of a database file carries its version (SQLite's user_version). A file of an older
// version is brought up to date step by step when it is opened: each step is one function in its own
// transaction, which also records the step's version, so a kill between steps leaves a file that the
// next start carries on from. A new step is appended to the ordered list in SchemaUpgrade.cpp.

// The version the steps lead to.
int latestSchemaVersion();

// The version a file records; 0 for a file made before versions were kept.
int schemaVersion(Database& db);

// Runs every step above the file's version, in order. Throws salvora::Error.
void upgradeSchema(Database& db);
void upgradeSchema(const std::filesystem::path& databaseFile);

// The guards that refuse a payment row written without the amount it would be paid (version 3). Rows
// already in a file keep what they hold; only a copy of rows that must arrive as they were (a previous
// version's month) lifts the guards, inside its own transaction. Throw salvora::Error.
void dropAmountGuards(Database& db);
void addAmountGuards(Database& db);

} // namespace salvora::data
