/*
 * Turns the model and the paired device's entry into the page's body and footer. The body picks
 * one of four layouts by testing the Bluetooth switch, then the searching state, then the pairing,
 * and assembles it from the section functions. User actions travel back through the model: the
 * switch by its binding, the connect and forget buttons by the send methods. The page structs hold
 * references and content() wraps them in closures, so the model must outlive the hosted page.
 */
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPRowControls.h"
#include "Framework/BVPHelp.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/HearingDevices/HearingAidsNavKeys.h"
#include "Pages/HearingDevices/HearingAidsControlsSection.h"
#include "Platform/HearingLocalization.h"
#include "Platform/Scheduler.h"
#include "Vistra/Button.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/ProgressView.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <cmath>

using namespace Vistra;

namespace {

// The help-book anchor of the low-energy audio article.
constexpr char kHearingLEAHelpAnchor[] = "brivel-hearing-devices-low-energy-audio";

// Names the hearing strings table explicitly, where the ear labels are looked up; the "jyx." keys
// on this page are passed without a table.
LocalizedString hearingText(const char* key) {
    return LocalizedString::inTable(QString::fromLatin1(key), QString::fromLatin1(Platform::kHearingStringsTable));
}

// A waiting indicator, named for what it waits for.
View hearingSpinner(const char* nameKey) {
    return ProgressView(std::nullopt, ProgressStyle::SmallCircle).accessibilityLabel(LocalizedString(nameKey));
}

// Any side other than "left" gets the right ear's label, so the left ear needs exactly that word.
View hearingEarLabel(const QString& side) {
    return Text(hearingText(side == QLatin1String("left") ? "LeftHearingAidLabel" : "RightHearingAidLabel"))
        .font(Font::Caption);
}

// The name, the manufacturer and model line and the availability line of a
// device, read together; a device that names no manufacturer or model has
// no line for them.
View hearingDeviceLabel(const BVPCustomizableHearingAidsListEntry& entry) {
    const QString details = entry.manufactorModelDetails;
    return VStack{Text(LocalizedString::verbatim(entry.name)),
                  details.isEmpty() ? View() : Text(LocalizedString::verbatim(details)),
                  Text(LocalizedString::verbatim(entry.availabilityStatus)).font(Font::Caption)}
        .alignment(Alignment::Leading);
}

View HearingAidsConnectingView(const std::optional<QString>& side) {
    return HStack{side ? hearingEarLabel(*side) : View(), hearingSpinner("jyx.hearing.aids.connecting").frame(FrameSpec{.minWidth = 30})}
        .alignment(Alignment::Center)
        .spacing(1);
}

// Availability is tested first: an unavailable ear shows nothing even if it is marked connected.
// An available ear shows a spinner until it connects, then its battery, which is itself empty at a
// level of 0.
View LeftHearingAidsBatteryView(const BVPCustomizableHearingAidsListEntry& e) {
    if (!e.isLeftAvailable) return View();
    if (e.isLeftConnected) return HearingAidsBatteryView{e.leftHearingAidsBatteryLevel, QStringLiteral("left")}.body();
    return HearingAidsConnectingView(QStringLiteral("left"));
}

View RightHearingAidsBatteryView(const BVPCustomizableHearingAidsListEntry& e) {
    if (!e.isRightAvailable) return View();
    if (e.isRightConnected) return HearingAidsBatteryView{e.rightHearingAidsBatteryLevel, QStringLiteral("right")}.body();
    return HearingAidsConnectingView(QStringLiteral("right"));
}

// The row needs no action of its own: its binding writes bluetoothIsEnabled, and that field tells
// the delegate on assignment.
View HearingAidsBluetoothSection(BVPHearingAidsViewModel& model) {
    const QString bluetoothIcon = QStringLiteral("com.orvelle.graphic-icon.bluetooth");
    return Section{BVPToggle("jyx.hearing.aids.bluetooth.toggle.title", bind(model.bluetoothIsEnabled),
                             HearingAidsNavKeys::AX_HEARING_AIDS_BLUETOOTH_ENABLE, QString(),
                             {Text(hearingText("BluetoothDisabledDescription")).font(Font::Caption)}, bluetoothIcon, true)};
}

// Shared by the searching section and the list of found devices, so the title and the searching
// spinner stay when the first devices arrive.
View hearingDevicesHeader() {
    return HStack{Text("jyx.hearing.aids.available.devices.title"), Spacer(), hearingSpinner("jyx.hearing.aids.searching")}
        .alignment(Alignment::Center)
        .spacing(3);
}

View HearingAidsSearchingForNearbyDevicesSection() {
    // "AX_HEARING_AIDS_SEARCHING_ENABLE" is a search key only: no row carries it.
    return Section{BVPDetailText(hearingText("HearingDevicesSearchHeading")).frame(FrameSpec{.infiniteMaxWidth = true})}
        .header(hearingDevicesHeader());
}

View HearingAidsAvailableDevicesSection(BVPHearingAidsViewModel& model) {
    const QList<BVPHearingAidsListEntryPtr>& entries = model.availableHearingAids.get();
    if (entries.isEmpty()) return View();
    std::vector<View> rows;
    // Read once for the whole list: while the warning shows, every connect button below is
    // disabled, whichever device it belongs to.
    const bool connectDisabled = model.showFirstGenJVNWarning;
    // The button closures run long after this function returns, so they hold the model by pointer;
    // the model has to live as long as the buttons.
    BVPHearingAidsViewModel* target = &model;
    const QString connectTitle = BVPLOCSTR("jyx.hearing.aids.connect.button");
    for (const BVPHearingAidsListEntryPtr& entry : entries) {
        View label = hearingDeviceLabel(*entry);
        if (entry->disablePairing) label = label.foregroundStyle(Foreground::Tertiary);
        View accessory;
        // Connecting is tested before disablePairing, so a device being connected shows its
        // spinner even when pairing is disabled. A device that is neither connecting nor open to
        // pairing keeps an empty accessory and a dimmed label.
        if (entry->isConnecting) {
            accessory = hearingSpinner("jyx.hearing.aids.connecting");
        } else if (!entry->disablePairing) {
            // Copied out so that the closure depends on neither the entry nor the list, which may
            // be replaced before the button is pressed.
            const QString id = entry->deviceUUID;
            // Every row's button has the same visible title, so the spoken label adds the device's
            // name after a comma to tell them apart.
            accessory = Button("jyx.hearing.aids.connect.button", [target, id] { target->sendPairHearingDevice(id); })
                            .accessibilityLabel(LocalizedString::verbatim(
                                connectTitle + QStringLiteral(", ") + entry->name.get()))
                            .disabled(connectDisabled);
        }
        // Keyed by device rather than by position, so a row stays tied to its device when others
        // come or go above it.
        rows.push_back(HStack{label, Spacer(), accessory}.alignment(Alignment::Center).id(entry->deviceUUID));
    }
    return Section(std::move(rows)).header(hearingDevicesHeader());
}

View HearingAidsPairedDeviceSection(const BVPCustomizableHearingAidsListEntry& e) {
    // The column needs one available ear and one connected ear. With both available and just the
    // left connected, it shows the left battery and a spinner for the right; with neither
    // connected, it is left out altogether, although each ear alone would give a spinner.
    const bool batteries = (e.isLeftAvailable || e.isRightAvailable) && (e.isLeftConnected || e.isRightConnected);
    View column = batteries ? View(VStack{LeftHearingAidsBatteryView(e), RightHearingAidsBatteryView(e)}
                                       .alignment(Alignment::Trailing))
                            : View();
    return Section{HStack{hearingDeviceLabel(e), Spacer(), column}.alignment(Alignment::Center)};
}

View HearingDevicesEducationalSection() {
    return Section{VStack{Text("jyx.hearing.aids.devices.title").font(Font::Headline),
                          BVPDetailText(LocalizedString("jyx.hearing.aids.education.footer"))}
                       .alignment(Alignment::Leading)};
}

// The low-energy audio warning with its learn-more link into the help book.
View HearingDevicesWarningSection(const BVPHearingAidsViewModel& model) {
    if (!model.showLEAWarning) return Section(std::vector<View>{});
    // The two-argument arg() fills both places in one pass, so a "%2" inside the translated link
    // title is not replaced. The result is a markdown link.
    const QString link = QStringLiteral("[%1](%2)").arg(BVPLOCSTR("global.link.learnMore"),
                                                        BVPHelp::linkTarget(QString::fromLatin1(kHearingLEAHelpAnchor)));
    return Section{VStack{Text("jyx.hearing.aids.lea.warning"),
                          Text::markdown(LocalizedString::verbatim(link)).onOpenLink([](const QString&) {
                              // Ignores the target passed in and opens the anchor from the same
                              // constant that built the link, so the two must keep using that
                              // constant.
                              BVPHelp::openAnchor(QString::fromLatin1(kHearingLEAHelpAnchor));
                              return true;
                          })}
                       .alignment(Alignment::Leading)
                       .font(Font::Subheadline)
                       .foregroundStyle(Foreground::Secondary)};
}

} // namespace

QString HearingAidsBatteryView::accessibilityText() const {
    // The level reported, also past full; one with no plain percentage to
    // write (not a number, or far too large) is said as the number 0.
    const double percentage = batteryLevel * 100.0;
    // The check comes first because llround has no defined result for a value that is not a number
    // or does not fit. A level of 0.456 becomes 45.6 and reads as 46 with the locale's percent
    // sign; 1.2 reads as 120.
    const QString percent = Vistra::isPlainNumber(percentage)
                                ? QLocale().toString(qlonglong(std::llround(percentage))) + QLocale().percent()
                                : QStringLiteral("0");
    // A battery without a side is spoken with the right ear's sentence, since "left" alone selects
    // the other.
    const char* key = side && *side == QLatin1String("left") ? "BatteryValueLeft" : "BatteryValueRight";
    return Platform::hearingLocalizedString(QString::fromLatin1(key)).arg(percent);
}

// A level that is not a number shows nothing.
View HearingAidsBatteryView::body() const {
    // Written as a negated test because any comparison with NaN is false: "batteryLevel <= 0"
    // would let NaN through, while this form stops it along with zero and negative levels.
    if (!(batteryLevel > 0)) return View();
    const QString spoken = accessibilityText();
    return HStack{side ? hearingEarLabel(*side).accessibilityLabel(LocalizedString::verbatim(spoken)) : View(),
                  Image(batterySymbolImage(batteryLevel), 24)
                      .accessibilityLabel(LocalizedString::verbatim(spoken))
                      .frame(FrameSpec{.minWidth = 30})}
        .alignment(Alignment::Center)
        .spacing(1);
}

View BVPHearingAidsViewVistra::body() const {
    BVPHearingAidsViewModel& m = model;
    BVPCustomizableHearingAidsListEntry& e = currentlyPairedHearingAids;
    // Each section carries its own key: which sections show changes with
    // the state, and a section must never take over another's widgets.
    const auto keyed = [](const View& section, const char* key) {
        // An absent section is passed on without a key, so it stays an empty view.
        return section.isEmpty() ? section : section.id(QString::fromLatin1(key));
    };
    std::vector<View> sections;
    // The order of these tests matters. Bluetooth off hides everything else, and searching comes
    // before pairing, so a paired device's section is not shown while a search is on.
    if (!m.bluetoothIsEnabled) {
        sections = {keyed(HearingAidsBluetoothSection(m), "bluetooth")};
    } else if (m.shouldSearchForAvailableHearingAids) {
        sections = {keyed(HearingDevicesEducationalSection(), "education"),
                    keyed(HearingAidsSearchingForNearbyDevicesSection(), "searching"),
                    keyed(HearingDevicesWarningSection(m), "warning")};
    } else if (!e.isPaired) {
        sections = {keyed(HearingDevicesEducationalSection(), "education"),
                    keyed(HearingAidsAvailableDevicesSection(m), "available"),
                    keyed(HearingDevicesWarningSection(m), "warning")};
    } else {
        sections = {keyed(HearingAidsPairedDeviceSection(e), "paired")};
        // The overall flag and the two ear flags are tested separately; any one of them is enough
        // to bring up the controls.
        if (e.isConnected || e.isLeftConnected || e.isRightConnected)
            sections.push_back(keyed(HearingAidsControlsSection{e}.body(), "controls"));
    }
    return Group(std::move(sections));
}

// The footer is on screen exactly while the page is: it tells the controller
// when the page appears (on the next turn) and disappears (at once).
View BVPHearingAidsFooterViewVistra::body() const {
    // Matches the body's order, where searching hides the paired device. Bluetooth is not
    // consulted, so the button remains for a paired device while the body shows the switch alone.
    const bool forget = currentlyPairedHearingAids.isPaired && !model.shouldSearchForAvailableHearingAids;
    BVPHearingAidsViewModel* forgetTarget = &model;
    // The appearance message is posted and may run after the model is destroyed. QPointer then
    // reads as null and the message is dropped; a plain pointer would dangle.
    QPointer<BVPHearingAidsViewModel> target(&model);
    return HStack{Spacer(),
                  forget ? BVPButton(HearingAidsNavKeys::AX_HEARING_AIDS_FORGET_THIS_DEVICE,
                                     "jyx.hearing.aids.forget.this.device",
                                     [forgetTarget] { forgetTarget->sendForgetHearingAids(); })
                         : View(),
                  BVPPanelHelpButton(QString::fromLatin1(BVPHelpAnchorHearingAids))}
        .alignment(Alignment::Center)
        .onAppear([target] {
            Platform::Scheduler::main().post([target] {
                if (target) target->sendViewDidAppear();
            });
        })
        .onDisappear([target] {
            if (target) target->sendViewDidDisappear();
        });
}

std::optional<View> BVPHearingAidsViewVistra::footer() const {
    return BVPHearingAidsFooterViewVistra{model, currentlyPairedHearingAids}.body();
}

BVPPageContent BVPHearingAidsViewVistra::content() const {
    // make() calls this on a temporary, so the closures take a copy instead of "this". The copy
    // holds the same two references, and both closures therefore read the live model each time
    // they run.
    const BVPHearingAidsViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPHearingAidsViewVistra");
    content.body = [page] { return page.body(); };
    content.footer = [page] { return page.footer(); };
    // The entry is observed beside the model because body and footer read fields of both, and
    // replacing the entry's contents does not assign any field of the model.
    content.observed = {&model, &currentlyPairedHearingAids};
    return content;
}

Vistra::HostingWidget* BVPHearingAidsViewVistra::make(BVPHearingAidsViewModel& model) {
    return BVPPanelView::make(BVPPanel::hearingAids,
                              BVPHearingAidsViewVistra{model, model.currentlyPairedHearingAids()}.content());
}

