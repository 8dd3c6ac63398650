// The services reached as X::current() (or X::shared()) and replaced with
// X::install(): each installed services object starts with the back end
// made here, kept apart from the interfaces so that no interface depends on
// its simulated back end.
#include "Platform/AssistantServices.h"
#include "Platform/CameraList.h"
#include "Platform/CurrentInputEvent.h"
#include "Platform/EventTap.h"
#include "Platform/HIDDeviceManager.h"
#include "Platform/KeyboardLayout.h"
#include "Platform/MotionTracker.h"
#include "Platform/NameRecognition.h"
#include "Platform/ServicesBound.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/ScriptedCurrentInputEvent.h"
#include "Platform/Simulated/ScriptedKeyboardLayout.h"
#include "Platform/Simulated/SimulatedGenerativeModelAvailabilityService.h"
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/Simulated/SimulatedNameRecognitionService.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/VocalShortcuts.h"

namespace Platform {

namespace {

// Qt's current input event for real services; under test services one that
// tests can script.
struct CurrentInputEventOfServices {
    explicit CurrentInputEventOfServices(Services& services) {
        if (services.virtualScheduler()) event = std::make_unique<ScriptedCurrentInputEvent>();
        else event = std::make_unique<QtCurrentInputEvent>();
    }
    std::unique_ptr<CurrentInputEvent> event;
};

// The session's keyboard layout for real services; under test services a
// scripted one, a US layout until a test scripts it.
struct KeyboardLayoutOfServices {
    explicit KeyboardLayoutOfServices(Services& services) {
        if (services.virtualScheduler()) layout = std::make_unique<ScriptedKeyboardLayout>();
        else layout = std::make_unique<XkbKeyboardLayout>();
    }
    std::unique_ptr<KeyboardLayout> layout;
};

} // namespace

KeyboardLayout& KeyboardLayout::current() { return *perServices<KeyboardLayoutOfServices>().layout; }

void KeyboardLayout::install(std::unique_ptr<KeyboardLayout> layout) {
    if (layout) perServices<KeyboardLayoutOfServices>().layout = std::move(layout);
}

CurrentInputEvent& CurrentInputEvent::current() { return *perServices<CurrentInputEventOfServices>().event; }

void CurrentInputEvent::install(std::unique_ptr<CurrentInputEvent> event) {
    if (event) perServices<CurrentInputEventOfServices>().event = std::move(event);
}

CameraList& CameraList::current() { return installedService<CameraList, ScriptedCameraList>(); }

void CameraList::install(std::unique_ptr<CameraList> list) {
    installService<CameraList, ScriptedCameraList>(std::move(list));
}

EventTapManager& EventTapManager::shared() { return installedService<EventTapManager, InProcessEventTap>(); }

void EventTapManager::install(std::unique_ptr<EventTapManager> tap) {
    installService<EventTapManager, InProcessEventTap>(std::move(tap));
}

// This machine has none of the following: their back ends are simulated.

VocalShortcutRecognizer& VocalShortcutRecognizer::current() {
    return installedService<VocalShortcutRecognizer, SimulatedVocalShortcutRecognizer>();
}

void VocalShortcutRecognizer::install(std::unique_ptr<VocalShortcutRecognizer> recognizer) {
    installService<VocalShortcutRecognizer, SimulatedVocalShortcutRecognizer>(std::move(recognizer));
}

NameRecognitionService& NameRecognitionService::current() {
    return installedService<NameRecognitionService, SimulatedNameRecognitionService>();
}

void NameRecognitionService::install(std::unique_ptr<NameRecognitionService> service) {
    installService<NameRecognitionService, SimulatedNameRecognitionService>(std::move(service));
}

GenerativeModelAvailabilityService& GenerativeModelAvailabilityService::current() {
    return installedService<GenerativeModelAvailabilityService, SimulatedGenerativeModelAvailabilityService>();
}

void GenerativeModelAvailabilityService::install(std::unique_ptr<GenerativeModelAvailabilityService> service) {
    installService<GenerativeModelAvailabilityService, SimulatedGenerativeModelAvailabilityService>(std::move(service));
}

HIDDeviceManager& HIDDeviceManager::shared() { return installedService<HIDDeviceManager, SimulatedHIDDeviceManager>(); }

void HIDDeviceManager::install(std::unique_ptr<HIDDeviceManager> manager) {
    installService<HIDDeviceManager, SimulatedHIDDeviceManager>(std::move(manager));
}

BVMotionTracker& BVMotionTracker::current() { return installedService<BVMotionTracker, SimulatedMotionTracker>(); }

void BVMotionTracker::install(std::unique_ptr<BVMotionTracker> tracker) {
    installService<BVMotionTracker, SimulatedMotionTracker>(std::move(tracker));
}

} // namespace Platform
