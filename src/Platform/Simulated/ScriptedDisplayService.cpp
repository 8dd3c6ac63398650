/*
 * Answers display queries from a scripted list, looking each display up by identifier. For an
 * unknown one, queries that can carry an error fail with an illegal argument, and the others
 * answer empty, none or false. The setters store the new state before they notify, so an observer
 * that asks back sees it. Nothing is locked here.
 */
#include "Platform/Simulated/ScriptedDisplayService.h"

namespace Platform {

ScriptedDisplayService::Display ScriptedDisplayService::external(DisplayID id, const QRectF& bounds,
                                                                 const QString& productName) {
    Display d;
    d.id = id;
    d.bounds = bounds;
    d.modes = {DisplayMode{bounds.width(), bounds.height(), 1.0, 96, 96}};
    // Identifier 1 gives 00000001 followed by zeros, so the same identifier yields the same UUID
    // in every run.
    d.uuid = QUuid(std::uint32_t(id), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (!productName.isEmpty()) d.productNames = DisplayProductNames{{QStringLiteral("en"), productName}};
    return d;
}

ScriptedDisplayService::ScriptedDisplayService() {
    _displays = {external(1, QRectF(0, 0, 1920, 1080), QStringLiteral("Display"))};
}

void ScriptedDisplayService::setDisplays(std::vector<Display> displays) {
    // The chosen main display is kept; if the new list lacks it, mainDisplay falls back to the
    // first entry.
    _displays = std::move(displays);
    notifyObservers(DisplayChange::Screens);
}

void ScriptedDisplayService::setMainDisplay(DisplayID id) {
    _main = id;
    notifyObservers(DisplayChange::MainScreen);
}

// The pointer leads into the list and is valid only until setDisplays replaces it. With duplicate
// identifiers the first wins.
const ScriptedDisplayService::Display* ScriptedDisplayService::find(DisplayID id) const {
    for (const Display& d : _displays)
        if (d.id == id) return &d;
    return nullptr;
}

std::optional<std::vector<DisplayID>> ScriptedDisplayService::onlineDisplays() const {
    // None means the query failed, unlike an empty list, which means no displays.
    if (listFails) return std::nullopt;
    std::vector<DisplayID> ids;
    for (const Display& d : _displays) ids.push_back(d.id);
    return ids;
}

DisplayID ScriptedDisplayService::mainDisplay() const {
    // With 2 chosen and displays 1 and 3 listed, the answer is 1; with an empty list it is 0.
    if (_main != 0 && find(_main)) return _main;
    return _displays.empty() ? 0 : _displays.front().id;
}

DisplayAnswer<QRectF> ScriptedDisplayService::bounds(DisplayID display) const {
    const Display* d = find(display);
    if (!d) return DisplayAnswer<QRectF>::failure(kDisplayErrorIllegalArgument);
    if (d->boundsError) return DisplayAnswer<QRectF>::failure(d->boundsError);
    return {d->bounds};
}

DisplayAnswer<std::uint32_t> ScriptedDisplayService::depth(DisplayID display) const {
    const Display* d = find(display);
    if (!d) return DisplayAnswer<std::uint32_t>::failure(kDisplayErrorIllegalArgument);
    if (d->depthError) return DisplayAnswer<std::uint32_t>::failure(d->depthError);
    return {d->depth};
}

DisplayAnswer<DisplayMode> ScriptedDisplayService::currentMode(DisplayID display) const {
    const Display* d = find(display);
    // A display without modes fails like an unknown one, before its scripted modeError is looked
    // at.
    if (!d || d->modes.empty()) return DisplayAnswer<DisplayMode>::failure(kDisplayErrorIllegalArgument);
    if (d->modeError) return DisplayAnswer<DisplayMode>::failure(d->modeError);
    return {d->modes.front()};
}

std::vector<DisplayMode> ScriptedDisplayService::modes(DisplayID display) const {
    const Display* d = find(display);
    return d ? d->modes : std::vector<DisplayMode>{};
}

DisplayStatus ScriptedDisplayService::status(DisplayID display) const {
    const Display* d = find(display);
    if (!d) return {};
    DisplayStatus status = d->status;
    // Overrides the scripted main flag, so it agrees with mainDisplay.
    status.main = display == mainDisplay();
    return status;
}

bool ScriptedDisplayService::isZoomDisplay(DisplayID display) const {
    const Display* d = find(display);
    return d && (d->zoomDisplay || isStoredZoomDisplay(display));
}

std::optional<QUuid> ScriptedDisplayService::uuid(DisplayID display) const {
    const Display* d = find(display);
    return d ? d->uuid : std::nullopt;
}

std::optional<DisplayProductNames> ScriptedDisplayService::productNames(DisplayID display) const {
    const Display* d = find(display);
    return d ? d->productNames : std::nullopt;
}

} // namespace Platform
