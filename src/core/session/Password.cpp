/*
 * Checks typed passwords against stored values that are either salted hashes or an older,
 * reversible encoding, and rewrites older values as hashes after a successful login.
 * readSetPasswords and matchingSetPassword find a matching set-up password. storedPasswordsCurrent
 * lets upgradeStoredPasswords return before opening a transaction when no value is left in the
 * older form. The updates of one upgrade are grouped in a single transaction that is committed
 * after all of them.
 */
#include "session/Password.h"

#include "crypto/PasswordHash.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "rules/Text.h"
#include "session/EbcPass.h"

namespace salvora::session {

namespace {

// An empty value counts as current. It is never upgraded, and passwordMatches never matches it.
bool needsUpgrade(const std::string& stored) {
    return !stored.empty() && !crypto::isPasswordHash(stored);
}

// Only the first identity row by rowid is touched, and with no row nothing is written. fld_License
// receives the hash of the typed password.
void upgradeLoginPassword(data::Database& db, const std::string& typed, const Settings& settings) {
    auto rs = data::RecordSet::load(db, "SELECT rowid AS fld_Row, fld_License, fld_Version FROM tbl_Identity "
                                        "ORDER BY rowid LIMIT 1");
    if (rs.eof())
        return;
    const auto row = rs.field("fld_Row").integer();
    if (needsUpgrade(trim(rs.field("fld_License").text())))
        db.execute("UPDATE tbl_Identity SET fld_License = ? WHERE rowid = ?",
                   {storedPassword(typed, settings), row});
    // fld_Version is upgraded from its own decoded value, not from the typed text. If decoding
    // yields nothing, the field is left as it is.
    const auto version = trim(rs.field("fld_Version").text());
    if (!needsUpgrade(version))
        return;
    // The older encoding can be read back: it never stays in the database once the owner has logged in.
    const auto previous = decodePassword(version);
    if (previous)
        db.execute("UPDATE tbl_Identity SET fld_Version = ? WHERE rowid = ?",
                   {storedPassword(*previous, settings), row});
}

} // namespace

bool passwordMatches(const std::string& typed, const std::string& stored) {
    if (stored.empty())
        return false;
    // A hash is verified against the trimmed text, while the older encoding is compared with the
    // text exactly as typed.
    if (crypto::isPasswordHash(stored))
        return crypto::verifyPassword(stored, trim(typed));
    return encodePassword(typed) == stored;
}

std::string storedPassword(const std::string& plain, const Settings& settings) {
    return crypto::hashPassword(trim(plain), crypto::hashCostFromSettings(settings));
}

// A character for which EbcPass gives an empty result is refused. An empty text passes.
bool lettersAndDigitsOnly(const std::string& text) {
    for (const char c : text)
        if (EbcPass(c).empty())
            return false;
    return true;
}

std::vector<SetPassword> readSetPasswords(data::Database& db) {
    std::vector<SetPassword> rows;
    auto rs =
        data::RecordSet::load(db, "SELECT rowid AS fld_Row, fld_SetPW FROM tbl_SetPassword ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field("fld_Row").integer(), trim(rs.field("fld_SetPW").text())});
    return rows;
}

std::optional<SetPassword> matchingSetPassword(const std::vector<SetPassword>& rows,
                                               const std::string& typed) {
    for (const auto& row : rows)
        if (passwordMatches(typed, row.stored))
            return row;
    return std::nullopt;
}

bool storedPasswordsCurrent(data::Database& db) {
    auto identity = data::RecordSet::load(db, "SELECT fld_License, fld_Version FROM tbl_Identity "
                                              "ORDER BY rowid LIMIT 1");
    // A missing identity row is not counted as out of date, so only the set-up rows are checked
    // then.
    if (!identity.eof() && (needsUpgrade(trim(identity.field("fld_License").text())) ||
                            needsUpgrade(trim(identity.field("fld_Version").text()))))
        return false;
    for (const SetPassword& row : readSetPasswords(db))
        if (needsUpgrade(row.stored))
            return false;
    return true;
}

void upgradeStoredPasswords(data::Database& db, const std::string& typed,
                            const std::optional<SetPassword>& setup, bool loginMatched,
                            const Settings& settings) {
    if (storedPasswordsCurrent(db))
        return;
    data::Transaction transaction(db);
    // Only the set-up row that matched is rewritten, and it takes the hash of the typed text,
    // which has just matched it.
    if (setup && needsUpgrade(setup->stored))
        db.execute("UPDATE tbl_SetPassword SET fld_SetPW = ? WHERE rowid = ?",
                   {storedPassword(typed, settings), setup->rowId});
    if (loginMatched)
        upgradeLoginPassword(db, typed, settings);
    transaction.commit();
}

} // namespace salvora::session
