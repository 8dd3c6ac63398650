#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the name-recognition page.

// Rows of the name-recognition page.
BVP_NAV_KEYS(NameRecognitionNavKeys,
             AX_NAME_RECOGNITION,
             AX_NAME_RECOGNITION_ADD,
             AX_NAME_RECOGNITION_DELETE,
             AX_NAME_RECOGNITION_DELETE_ALL,
             AX_NAME_RECOGNITION_ONBOARDING)

// Search finds the name-recognition page by the cases of
// NameRecognitionNavKeys, each in declaration order, and titles each key as
// NameRecognitionNavKeys.cpp lists.
std::vector<AnyNavKey> nameRecognitionSearchKeys();
const std::vector<SearchTitleLine>& nameRecognitionSearchTitles();
