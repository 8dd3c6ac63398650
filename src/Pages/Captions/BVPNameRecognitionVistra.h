#pragma once

#include "Controls/BVPPanelView.h"
#include "Platform/NameRecognition.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

#include <functional>

// The name-recognition page: on a device with name recognition (or with the
// debug switch on), the set-up row while no name is enrolled, else the
// switch, the names (each with a menu holding its delete item), add (not past the limit)
// and, on internal builds, delete-all; the enrolment and error sheets. The
// settings model is kept by whoever made it and outlives the page.
struct BVPNameRecognitionVistra {
    Platform::NameRecognitionSettingsModel* model = nullptr;

    Vistra::View body() const;
    BVPPageContent content() const;
    // Whether delete-all is offered (internal builds only).
    static bool offersDeleteAll();
    static Vistra::HostingWidget* make(Platform::NameRecognitionSettingsModel& model);
};

// Enrols a name: a name field, Add and Cancel. When the answer comes the
// sheet closes and onFinished runs (a failure shows in the error sheet).
Vistra::View BVPNameRecognitionEnrollmentView(Platform::NameRecognitionSettingsModel& model,
                                              std::function<void()> onFinished);
