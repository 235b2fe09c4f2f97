/*
 * Checks that a screen caption joins company code, name and type after the program title with
 * single spaces. Empty parts leave their spaces in place.
 */
#include "session/Caption.h"

#include <gtest/gtest.h>

TEST(Caption, WorkingScreenCaption) {
    EXPECT_EQ(salvora::screenCaption("AB12", "ACME TRADING", "[Manual]"),
              "Salvora - AB12 ACME TRADING [Manual]");
    EXPECT_EQ(salvora::screenCaption("", "", "[Identity Error]"), "Salvora -   [Identity Error]");
    EXPECT_EQ(salvora::kLoginCaption, "Salvora");
}
