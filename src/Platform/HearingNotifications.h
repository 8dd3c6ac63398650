#pragma once

// Names of the hearing-side platform events the audio and hearing pages
// follow. Posted in-process (Services::localCenter()) unless stated.

namespace Platform {

// The Bluetooth manager (SimulatedBluetoothManager).
inline constexpr char kBluetoothAvailabilityChangedNotification[] = "com.orvelle.bluetooth.availabilityChanged";
inline constexpr char kBluetoothPowerChangedNotification[] = "com.orvelle.bluetooth.powerChanged";
inline constexpr char kBluetoothDenyListChangedNotification[] = "com.orvelle.bluetooth.denyListChanged";
inline constexpr char kBluetoothConnectionStatusChangedNotification[] = "com.orvelle.bluetooth.connectionStatusChanged";
// User info "address": the device's address.
inline constexpr char kBluetoothDeviceConnectedNotification[] = "com.orvelle.bluetooth.deviceConnected";
inline constexpr char kBluetoothDeviceDisconnectedNotification[] = "com.orvelle.bluetooth.deviceDisconnected";

// The media routes (where sound plays) and the hearing routes.
inline constexpr char kMediaRemotePickableRoutesDidChangeNotification[] =
    "com.orvelle.mediaremote.pickableRoutesDidChange";
inline constexpr char kMediaRemoteRouteStatusDidChangeNotification[] = "com.orvelle.mediaremote.routeStatusDidChange";
inline constexpr char kHearingAidAudioRoutesDidChangeNotification[] = "com.orvelle.brivel.hearingAidAudioRoutesDidChange";
// Posted on the system-wide centre (Services::systemCenter()).
inline constexpr char kHearingRoutesDidChangeNotification[] = "com.orvelle.hearing.routesDidChange";

// Personal audio: the hearing-assist configuration of a device changed.
inline constexpr char kPersonalAudioHearingAssistConfigurationDidUpdateNotification[] =
    "com.orvelle.personalaudio.hearingAssistConfigurationDidUpdate";

// The application is about to become the active one (ApplicationActivation).
inline constexpr char kApplicationWillBecomeActiveNotification[] = "com.orvelle.application.willBecomeActive";

} // namespace Platform
