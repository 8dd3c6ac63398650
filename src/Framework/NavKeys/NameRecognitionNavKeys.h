#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the name-recognition page.

// Rows of the name-recognition page.
BVP_NAV_KEYS(NameRecognitionNavKeys,
             AX_NAME_RECOGNITION,
             AX_NAME_RECOGNITION_ADD,
             AX_NAME_RECOGNITION_DELETE,
             AX_NAME_RECOGNITION_DELETE_ALL,
             AX_NAME_RECOGNITION_ONBOARDING)
