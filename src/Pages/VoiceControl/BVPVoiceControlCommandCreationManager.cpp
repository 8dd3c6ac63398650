/*
 * Checks requests for command creation windows, opens a window for each accepted one and owns its
 * controller until it closes. A request is copied, sized, type-checked and normalised by
 * refusalReason, and the checked copy goes to a new window controller. That controller reports
 * back through finishedCreatingCommandWithWindowController, which drops it from the list and tells
 * the delegate when the list has become empty. The list holds owning raw pointers, so a controller
 * taken out of it must also be deleted.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationManager.h"

#include "Pages/VoiceControl/BVPVoiceControlCommandCreationWindowController.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Log.h"
#include "Platform/ServicesBound.h"

#include <QDir>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>

namespace {

// The bytes a request's value takes, counted generously (texts as UTF-16).
qint64 creationRequestBytes(const QVariant& value, int depth = 0) {
    if (depth > 8) return 0;
    switch (value.typeId()) {
    case QMetaType::QByteArray: return value.toByteArray().size();
    case QMetaType::QString: return value.toString().size() * 2;
    case QMetaType::QUrl: return value.toUrl().toString().size() * 2;
    case QMetaType::QVariantList: {
        qint64 bytes = 0;
        for (const QVariant& v : value.toList()) bytes += creationRequestBytes(v, depth + 1);
        return bytes;
    }
    case QMetaType::QVariantMap: {
        qint64 bytes = 0;
        // Kept in a local because begin() and end() must belong to the same map, and toMap()
        // returns a new one per call. A key "ab" with the text "xyz" adds 4 + 6 = 10 bytes.
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            bytes += it.key().size() * 2 + creationRequestBytes(it.value(), depth + 1);
        return bytes;
    }
    // A value of another type counts as 16, so a list of three integers comes to 48.
    default: return 16;
    }
}

// An address given as an address or as its text; none when it does not parse.
std::optional<QUrl> creationRequestUrl(const QVariant& value) {
    QUrl url;
    // Strict parsing rejects malformed text, which Qt's default tolerant mode would try to repair.
    if (value.typeId() == QMetaType::QUrl) url = value.toUrl();
    else if (value.typeId() == QMetaType::QString) url = QUrl(value.toString(), QUrl::StrictMode);
    else return std::nullopt;
    // Text without a scheme can parse, but as a relative address, so it is refused as well.
    if (!url.isValid() || url.isRelative()) return std::nullopt;
    return url;
}

bool creationRequestPayloadIsValid(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return false;
    const QVariantMap map = value.toMap();
    const QVariant type = map.value(QString::fromLatin1(Platform::Dictation::kPasteBoardTypeKey));
    const QVariant data = map.value(QString::fromLatin1(Platform::Dictation::kPasteBoardDataKey));
    // A missing key yields an invalid variant, which fails the type test just as a wrong type
    // does. The data may be empty, the type may not.
    return type.typeId() == QMetaType::QString && !type.toString().isEmpty() &&
           data.typeId() == QMetaType::QByteArray;
}

bool creationRequestFileIsValid(const QUrl& url) {
    // isLocalFile looks at the scheme alone; a file address can still name a host, which would
    // mean a path on another machine.
    if (!url.isLocalFile() || !url.host().isEmpty()) return false;
    const QString path = url.toLocalFile();
    // The path is compared part by part: "/a/../b" is refused, while "/a/b..c" passes because no
    // whole part equals "..".
    return QDir::isAbsolutePath(path) && !path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

} // namespace

BVPVoiceControlCommandCreationManager& BVPVoiceControlCommandCreationManager::sharedManager() {
    return Platform::perServices<BVPVoiceControlCommandCreationManager>();
}

BVPVoiceControlCommandCreationManager::~BVPVoiceControlCommandCreationManager() {
    // The list is emptied first, so a report arriving while the controllers are deleted finds no
    // entry and cannot change the list being walked.
    const auto open = std::exchange(_activeEditors, {});
    for (BVPVoiceControlCommandCreationWindowController* controller : open) delete controller;
}

// Rewrites items in place while checking, so after a refusal the list may be partly converted and
// must not be used.
std::optional<QString> BVPVoiceControlCommandCreationManager::refusalReason(
    std::vector<BVPVoiceControlNounSpecifier>& specifiers) {
    if (specifiers.size() > std::size_t(maxSpecifiers))
        return QStringLiteral("more than %1 specifiers").arg(maxSpecifiers);
    // One total runs over all specifiers: two of 9 MiB each fail at the second, as 18 MiB exceeds
    // 16.
    qint64 bytes = 0;
    for (BVPVoiceControlNounSpecifier& specifier : specifiers) {
        const QString which = QStringLiteral("specifier of type %1").arg(specifier.type);
        if (specifier.items.size() > maxItemsPerSpecifier)
            return which + QStringLiteral(" has more than %1 items").arg(maxItemsPerSpecifier);
        bytes += creationRequestBytes(specifier.items);
        if (bytes > maxRequestBytes) return QStringLiteral("more than %1 bytes").arg(maxRequestBytes);
        for (QVariant& item : specifier.items) {
            bool valid = true;
            switch (specifier.type) {
            case 1: valid = item.typeId() == QMetaType::QString; break;
            case 3:
            case 4: valid = creationRequestPayloadIsValid(item); break;
            case 5:
            case 6: {
                const std::optional<QUrl> url = creationRequestUrl(item);
                valid = url && (specifier.type == 6 || creationRequestFileIsValid(*url));
                if (valid) item = *url;
                break;
            }
            default: break;  // not used
            }
            if (!valid) return which + QStringLiteral(" has a malformed item");
        }
    }
    return std::nullopt;
}

bool BVPVoiceControlCommandCreationManager::startCreatingCommandForAppPID(
    qint64 pid, const std::vector<BVPVoiceControlNounSpecifier>& specifiers) {
    // The caller's list is const and the check rewrites items, so it works on a copy, which the
    // window then receives.
    std::vector<BVPVoiceControlNounSpecifier> checked = specifiers;
    if (const std::optional<QString> reason = refusalReason(checked)) {
        BVLOG_ERROR() << "VoiceControl: command creation request refused: " << *reason;
        return false;
    }
    auto controller = BVPVoiceControlCommandCreationWindowController::newCommandCreationWindowController();
    if (!controller) return false;
    controller->setDelegate(this);
    // Ownership moves to the list before the window is shown, so a close report finds the
    // controller there.
    _activeEditors.push_back(controller.release());
    _activeEditors.back()->showCommandCreationWindowForAppPID(pid, std::move(checked));
    return true;
}

void BVPVoiceControlCommandCreationManager::finishedCreatingCommandWithWindowController(
    BVPVoiceControlCommandCreationWindowController* controller) {
    const auto at = std::find(_activeEditors.begin(), _activeEditors.end(), controller);
    // Reporting a controller twice is harmless: cancelAllActiveEditors does so when cancel() has
    // already led here.
    if (at == _activeEditors.end()) return;
    _activeEditors.erase(at);
    // Called from the closing window's own signal: released once it returns.
    controller->deleteLater();
    if (_activeEditors.empty())
        if (BVPVoiceControlCommandCreationManagerDelegate* delegate = _delegate.get()) delegate->noEditorsRemain();
}

void BVPVoiceControlCommandCreationManager::cancelAllActiveEditors() {
    // The front is read anew in each round because cancel() can remove the entry through the
    // delegate. The pointer remains usable afterwards, since deleteLater waits for the event loop.
    while (!_activeEditors.empty()) {
        BVPVoiceControlCommandCreationWindowController* first = _activeEditors.front();
        first->cancel();
        // A window that did not close (never shown) leaves the list all the same.
        finishedCreatingCommandWithWindowController(first);
    }
}

#include "moc_BVPVoiceControlCommandCreationManager.cpp"
