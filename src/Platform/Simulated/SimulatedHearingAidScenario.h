#pragma once

#include <QStringList>
#include <QVariant>

namespace Platform {

// Loads the hearing devices of a scenario into the simulated hearing-aid
// server and settings of the installed services:
//
//   <key>HearingDevices</key>
//   <dict>
//     <key>Reachable</key><true/>                   a hearing aid answers (optional)
//     <key>ConnectedDeviceName</key><string>Desk</string>   (optional)
//     <key>Paired</key><string>HA-1</string>        the user's paired device (optional)
//     <key>Nearby</key>
//     <array><dict>
//       <key>Identifier</key><string>HA-1</string>
//       <key>Name</key><string>Sol</string>
//       <key>Paired</key><true/>  <key>Connected</key><true/>   (optional)
//       <key>Manufacturers</key><array>…</array>  <key>Models</key><array>…</array>
//       <key>Left</key>/<key>Right</key>           an ear (optional: none, no hearing aid)
//       <dict>
//         <key>Connected</key><true/>  <key>Available</key><true/>
//         <key>Battery</key><real>0.8</real>
//         <key>Mixed</key>, <key>Microphone</key>, <key>Sensitivity</key>, <key>Stream</key>
//           <dict><key>Value</key><real>0.5</real><key>Steps</key><integer>10</integer></dict>
//         <key>Treble</key><integer>0</integer>  <key>Bass</key><integer>0</integer>
//         <key>ProtocolVersion</key><integer>2</integer>
//       </dict>
//       <key>Programs</key>                       programs of both ears (optional)
//       <array><dict>
//         <key>Index</key><integer>1</integer><key>Name</key><string>Everyday</string>
//         <key>Streaming</key><false/><key>Selected</key><true/>
//       </dict></array>
//       <key>Simulated</key><false/>               the hearing library's stand-in device
//     </dict></array>
//   </dict>
//
// An entry with a missing key, a value of the wrong type or an index that is
// not a number is skipped; each problem is logged and answered.
QStringList loadHearingDevicesScenario(const QVariant& scenario);

} // namespace Platform
