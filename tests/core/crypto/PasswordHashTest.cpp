/*
 * Checks the password hashing helpers through their public calls. Hashing one password twice gives
 * two different strings that both verify, wrong or empty passwords and values that are not hashes
 * are refused, and the hash cost is read from the SALVORA_PASSWORDHASHCOST environment variable.
 */
#include "crypto/PasswordHash.h"
#include "TestEnv.h"
#include "common/Error.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace salvora::crypto;

TEST(PasswordHash, SaltedArgon2idThatOnlyTheRightPasswordMatches) {
    const auto first = hashPassword("246135", HashCost::Min);
    const auto second = hashPassword("246135", HashCost::Min);
    // The two results must differ even though password and cost are the same, yet both still
    // verify below.
    EXPECT_NE(first, second);
    EXPECT_TRUE(isPasswordHash(first));
    EXPECT_TRUE(verifyPassword(first, "246135"));
    EXPECT_TRUE(verifyPassword(second, "246135"));
    EXPECT_FALSE(verifyPassword(first, "246136"));
    EXPECT_FALSE(verifyPassword(first, ""));
    // The plain password must not appear anywhere inside the encoded hash.
    EXPECT_EQ(first.find("246135"), std::string::npos);
}

TEST(PasswordHash, OlderEncodedValuesAreNotHashes) {
    const std::string encoded = "A1B2C3D4E5F6G7H8I9";
    EXPECT_FALSE(isPasswordHash(encoded));
    EXPECT_FALSE(verifyPassword(encoded, "246135"));
    // An empty stored value never verifies, not even against an empty password.
    EXPECT_FALSE(verifyPassword("", ""));
}

TEST(PasswordHash, CostSettingIsReadAndAnUnknownValueRefused) {
    const salvora::Settings settings;
    const std::pair<const char*, HashCost> known[] = {{"interactive", HashCost::Interactive},
                                                      {"min", HashCost::Min}};
    for (const auto& [value, cost] : known) {
        salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", value);
        EXPECT_EQ(hashCostFromSettings(settings), cost) << value;
    }
    salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", "cheap");
    EXPECT_THROW(hashCostFromSettings(settings), salvora::Error);
    // Leaves the variable at min so that later tests in the same process keep hashing cheaply.
    salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", "min");
}
