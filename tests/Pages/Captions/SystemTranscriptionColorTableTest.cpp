/*
 * Pins down that the system transcription page offers an empty colour table and no sorted keys.
 */
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"

#include <gtest/gtest.h>

TEST(SystemTranscriptionColorTable, TableAndItsOrderedKeysAreEmpty) {
    EXPECT_TRUE(BVPSystemTranscriptionViewController::getColors().empty());
    EXPECT_TRUE(BVPSystemTranscriptionViewController::getSortedColorKeys().isEmpty());
}
