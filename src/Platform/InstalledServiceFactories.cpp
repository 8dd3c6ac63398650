// The services reached as X::current() (or X::shared()) and replaced with
// X::install(): each installed services object starts with the back end
// made here, on first use, kept apart from the interfaces so that no
// interface depends on its simulated back end. Where the machine has a
// counterpart the back end is the real one; tests install their scripted
// ones (Simulated/ScriptedBackEnds.h).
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
#include "Platform/Simulated/SimulatedGenerativeModelAvailabilityService.h"
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/Simulated/SimulatedNameRecognitionService.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/VocalShortcuts.h"

namespace Platform {

CurrentInputEvent& CurrentInputEvent::current() { return installedService<CurrentInputEvent, QtCurrentInputEvent>(); }

void CurrentInputEvent::install(std::unique_ptr<CurrentInputEvent> event) { installService(std::move(event)); }

KeyboardLayout& KeyboardLayout::current() { return installedService<KeyboardLayout, XkbKeyboardLayout>(); }

void KeyboardLayout::install(std::unique_ptr<KeyboardLayout> layout) { installService(std::move(layout)); }

CameraList& CameraList::current() { return installedService<CameraList, ScriptedCameraList>(); }

void CameraList::install(std::unique_ptr<CameraList> list) { installService(std::move(list)); }

EventTapManager& EventTapManager::shared() { return installedService<EventTapManager, InProcessEventTap>(); }

void EventTapManager::install(std::unique_ptr<EventTapManager> tap) { installService(std::move(tap)); }

// This machine has none of the following: their back ends are simulated.

VocalShortcutRecognizer& VocalShortcutRecognizer::current() {
    return installedService<VocalShortcutRecognizer, SimulatedVocalShortcutRecognizer>();
}

void VocalShortcutRecognizer::install(std::unique_ptr<VocalShortcutRecognizer> recognizer) {
    installService(std::move(recognizer));
}

NameRecognitionService& NameRecognitionService::current() {
    return installedService<NameRecognitionService, SimulatedNameRecognitionService>();
}

void NameRecognitionService::install(std::unique_ptr<NameRecognitionService> service) {
    installService(std::move(service));
}

GenerativeModelAvailabilityService& GenerativeModelAvailabilityService::current() {
    return installedService<GenerativeModelAvailabilityService, SimulatedGenerativeModelAvailabilityService>();
}

void GenerativeModelAvailabilityService::install(std::unique_ptr<GenerativeModelAvailabilityService> service) {
    installService(std::move(service));
}

HIDDeviceManager& HIDDeviceManager::shared() { return installedService<HIDDeviceManager, SimulatedHIDDeviceManager>(); }

void HIDDeviceManager::install(std::unique_ptr<HIDDeviceManager> manager) { installService(std::move(manager)); }

BVMotionTracker& BVMotionTracker::current() { return installedService<BVMotionTracker, SimulatedMotionTracker>(); }

void BVMotionTracker::install(std::unique_ptr<BVMotionTracker> tracker) { installService(std::move(tracker)); }

} // namespace Platform
