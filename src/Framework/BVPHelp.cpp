/*
 * Sends help requests to one replaceable, process-wide handler and formats link targets.
 */
#include "Framework/BVPHelp.h"

#include "Platform/Log.h"

namespace BVPHelp {

namespace {
std::function<void(const QString&)>& handler() {
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

void openAnchor(const QString& anchor) {
    if (handler()) handler()(anchor);
    else BVLOG_INFO() << "BrivelPrefs: help anchor " << anchor;
}

void setHandler(std::function<void(const QString&)> h) { handler() = std::move(h); }

QString linkTarget(const QString& anchor) {
    // The two arguments fill the lowest markers, %1 and %2, so %20 stays as the encoded space.
    return QStringLiteral("help:anchor=%1%20bookID=%2").arg(anchor, QString::fromLatin1(kHelpBookID));
}

} // namespace BVPHelp
