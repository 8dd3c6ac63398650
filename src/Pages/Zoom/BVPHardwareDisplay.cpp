/*
 * Turns what the display service reports into display records, orders those records and gives them
 * the names users see. A record reads its facts once, when it is constructed, and picks its
 * product name through the locale lookup. Sorting and naming are separate passes over a list.
 * Naming changes the shared records themselves and numbers equal names in list order, so sort
 * first if the numbers should follow the offered order.
 */
#include "Pages/Zoom/BVPHardwareDisplay.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Services.h"

#include <QLocale>
#include <algorithm>

using Platform::DisplayID;

// The C locale reads as English without a region.
BVPDisplayNameLocale BVPDisplayNameLocale::current() {
    const QLocale locale;
    BVPDisplayNameLocale result;
    if (locale.language() == QLocale::C) {
        result.language = result.preferredLanguage = QStringLiteral("en");
        return result;
    }
    result.language = QLocale::languageToCode(locale.language());
    // Without a territory the region stays empty, and the lookup then skips its exact
    // language-and-region step.
    if (locale.territory() != QLocale::AnyTerritory) result.region = QLocale::territoryToCode(locale.territory());
    result.preferredLanguage = locale.uiLanguages().value(0, QStringLiteral("en"));
    return result;
}

std::optional<QString> BVPBaseDisplayNameForDisplay(DisplayID display) {
    return BVPBaseDisplayNameForDisplay(display, BVPDisplayNameLocale::current());
}

std::optional<QString> BVPBaseDisplayNameForDisplay(DisplayID display, const BVPDisplayNameLocale& locale) {
    const auto names = Platform::Services::current().displays().productNames(display);
    if (!names) return std::nullopt;
    // Answers the first entry with this key, so an earlier duplicate wins.
    const auto nameFor = [&names](const QString& key) -> std::optional<QString> {
        for (const auto& [k, name] : *names)
            if (k == key) return name;
        return std::nullopt;
    };

    // Keys join the two parts with an underscore: "de" and "CH" look for "de_CH".
    if (!locale.region.isEmpty())
        if (auto exact = nameFor(locale.language + QLatin1Char('_') + locale.region)) return exact;

    // A language match replaces an earlier candidate, while a preferred-language match fills in
    // only when there is none. For language "de", preferred "en" and keys "en", "de_AT", "de_DE",
    // the candidate moves through all three and ends as "de_DE".
    std::optional<QString> candidate;
    for (const auto& entry : *names) {
        const QString& key = entry.first;
        // An empty language would be a prefix of every key, hence the check before startsWith.
        if (!locale.language.isEmpty() && key.startsWith(locale.language)) {
            candidate = key;
            // The bare language beats any regional variant, so the search can end here.
            if (key.size() == locale.language.size()) break;
        } else if (!candidate && key.startsWith(locale.preferredLanguage)) {
            candidate = key;
        }
    }
    if (!candidate) return std::nullopt;
    return nameFor(*candidate);
}

BVPHardwareDisplay::BVPHardwareDisplay(DisplayID displayID) : _displayID(displayID) {
    const auto& displays = Platform::Services::current().displays();
    _baseName = BVPBaseDisplayNameForDisplay(displayID);
    // Stands until the naming pass runs; empty when the display has no product name.
    _disambiguatedName = _baseName.value_or(QString());

    const Platform::DisplayStatus status = displays.status(displayID);
    _isBuiltIn = status.builtIn;
    _isBeamLoftDisplay = status.wirelessStreaming;

    // Only a display with exactly one mode tells its density.
    const auto modes = displays.modes(displayID);
    if (modes.size() == 1) {
        const Platform::DisplayMode& mode = modes.front();
        const float scale = float(mode.scale);
        // A scale of exactly 2 is enough alone. Another scale above 1.1, such as 1.5, also needs
        // both resolutions to reach 146, so 1.5 with 146 by 145 leaves the flag false.
        _isHiDPI = scale == 2.0f || (scale > 1.1f && mode.resolutionX >= 146 && mode.resolutionY >= 146);
    }
    _uuid = displays.uuid(displayID);
}

const std::shared_ptr<BVPHardwareDisplay>& BVPHardwareDisplay::anyDisplay() {
    // The pointer is allocated and not deleted, so the returned reference stays valid even while
    // other statics are destroyed. The private default constructor skips the display service, and
    // the UUID is new in each process.
    static const auto* entry = [] {
        std::shared_ptr<BVPHardwareDisplay> display(new BVPHardwareDisplay());
        display->_uuid = QUuid::createUuid();
        display->_displayID = 0;
        display->_disambiguatedName = BVPLOCSTR("zoom.display.selection.any");
        return new std::shared_ptr<BVPHardwareDisplay>(std::move(display));
    }();
    return *entry;
}

namespace {

// < 0: a goes before b; > 0: after; 0: no preference. Not a strict weak
// order (a display without a UUID ties with everything), so only an
// insertion sort, which any comparison keeps well-defined, uses it.
int compareForOffer(const BVPHardwareDisplay& a, const BVPHardwareDisplay& b) {
    // The first test that matches decides. Two built-in displays give -1 and so keep their order.
    if (a.isBuiltIn()) return -1;
    if (b.isBuiltIn()) return 1;
    if (a.isBeamLoftDisplay()) return 1;
    if (b.isBeamLoftDisplay()) return -1;
    if (a.uuid() && b.uuid()) {
        const QString ua = a.uuid()->toString(QUuid::WithoutBraces).toUpper();
        const QString ub = b.uuid()->toString(QUuid::WithoutBraces).toUpper();
        return ua.compare(ub);
    }
    return 0;
}

QString nameForNumber(const QString& format, const QString& name, int number) {
    // One arg call fills both places in a single pass, so a "%1" inside the name itself is left
    // alone.
    return format.arg(name, QLocale().toString(number));
}

} // namespace

void BVPSortHardwareDisplays(BVPHardwareDisplayList& displays) {
    // A tie stops the leftward move. With UUIDs B, none, A the last display halts at the one
    // without a UUID, and the list stays as it is.
    for (std::size_t i = 1; i < displays.size(); ++i)
        for (std::size_t j = i; j > 0 && compareForOffer(*displays[j - 1], *displays[j]) > 0; --j)
            std::swap(displays[j - 1], displays[j]);
}

void BVPDisambiguateDisplayNames(const BVPHardwareDisplayList& displays, const QString& computerModelName) {
    // Collects the displays that may need a number; those named by the early continue branches
    // stay out.
    BVPHardwareDisplayList working;
    for (const auto& display : displays) {
        if (display->isBuiltIn() && display->isHiDPI()) {
            display->setDisambiguatedName(BVPLOCSTR("zoom.display.name.internalFinoraName"));
            continue;
        }
        if (display->isBuiltIn() && !computerModelName.isEmpty()) {
            if (computerModelName.startsWith(QLatin1String("Folvex"))) {
                display->setDisambiguatedName(BVPLOCSTR("zoom.display.name.internalDisplayName"));
                continue;
            }
            if (computerModelName.startsWith(QLatin1String("Tyvo"))) {
                display->setDisambiguatedName(BVPLOCSTR("zoom.display.name.TyvoDisplayName"));
                continue;
            }
        }
        // Starting from the product name, not the current name, keeps a second run from numbering
        // an already numbered name.
        const QString base = display->baseName().value_or(QString());
        if (!base.isEmpty())
            display->setDisambiguatedName(base);
        else if (display->isBeamLoftDisplay())
            display->setDisambiguatedName(BVPLOCSTR("zoom.display.name.beamLoftDisplay"));
        else
            display->setDisambiguatedName(BVPLOCSTR("zoom.display.name.unknownDisplay"));
        working.push_back(display);
    }

    const QString format = BVPLOCSTR("zoom.display.name.displayNumberFormat");
    // Each round settles one name. For "A", "B", "A" the first round numbers the two "A" displays
    // 1 and 2 and removes them, and "B" stays plain.
    while (working.size() > 1) {
        const auto first = working.front();
        working.erase(working.begin());
        // A copy, because the first display is renamed while the others are still compared with
        // its old name.
        const QString name = first->disambiguatedName();
        int counter = 1;
        // Walks a copy, since matches are erased from the working list during the loop.
        for (const auto& other : BVPHardwareDisplayList(working)) {
            if (other->disambiguatedName() != name) continue;
            if (counter == 1) first->setDisambiguatedName(nameForNumber(format, name, 1));
            ++counter;
            other->setDisambiguatedName(nameForNumber(format, name, counter));
            std::erase(working, other);
        }
    }
}
