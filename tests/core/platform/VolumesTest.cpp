#include "platform/Volumes.h"

#include <gtest/gtest.h>

#include <algorithm>

using salvora::defaultVolume;
using salvora::mountedVolumes;

// The drive lists start on the default volume, so it must be one of the volumes listed (drive C on
// Windows, the root elsewhere), and each volume appears once.
TEST(Volumes, TheDefaultVolumeIsListedAndNoVolumeTwice) {
    auto volumes = mountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), defaultVolume()), volumes.end());
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(std::adjacent_find(volumes.begin(), volumes.end()), volumes.end());
}

TEST(Volumes, OnlyWindowsHasFloppyDrives) {
#ifdef _WIN32
    EXPECT_TRUE(salvora::isFloppyDriveFolder("A:\\"));
    EXPECT_TRUE(salvora::isFloppyDriveFolder("b:\\backup"));
#else
    EXPECT_FALSE(salvora::isFloppyDriveFolder("A:\\"));
#endif
    EXPECT_FALSE(salvora::isFloppyDriveFolder("C:\\"));
    EXPECT_FALSE(salvora::isFloppyDriveFolder("A"));
}
