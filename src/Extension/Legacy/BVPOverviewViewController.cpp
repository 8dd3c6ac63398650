/*
 * Builds a fixed introductory page for the legacy pane: a picture above three wrapped texts,
 * stacked in one column. Everything is made in the constructor, and the labels are children of the
 * view, so they are deleted with it. The page has a single state, hence one constant help anchor.
 */
#include "Extension/Legacy/BVPOverviewViewController.h"

#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// An upper bound for both directions: QIcon may answer a smaller pixmap.
constexpr int kOverviewImageSize = 96;

// The key selects the localized text, while the identifier becomes the object name and stays the
// same in every language. The parent given here owns the label.
QLabel* overviewText(const char* key, const char* identifier, QWidget* parent) {
    auto* label = new QLabel(BVPLOCSTR(key), parent);
    label->setObjectName(QLatin1String(identifier));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

BVPOverviewViewController::BVPOverviewViewController(QObject* parent) : BVPOptionsViewController(parent) {
    // The view is used without a null check from here on, so it has to be loaded first.
    loadView();
    QWidget* view = classicView();
    view->setObjectName(QStringLiteral("Overview"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);

    _vitoImage = new QLabel(view);
    _vitoImage->setObjectName(QStringLiteral("AX_OVERVIEW_IMAGE"));
    _vitoImage->setPixmap(
        BVPSymbolIcons::icon(QStringLiteral("image_asset:Overview")).pixmap(kOverviewImageSize, kOverviewImageSize));
    _vitoImage->setAlignment(Qt::AlignHCenter);
    // A picture only: the texts below say what it shows.
    _vitoImage->setAccessibleName(BVPLOCSTR("overview.image.description"));
    layout->addWidget(_vitoImage);

    _visonText = overviewText("overview.vision", "AX_OVERVIEW_VISION", view);
    _motorText = overviewText("overview.motor", "AX_OVERVIEW_MOTOR", view);
    _hearingText = overviewText("overview.hearing", "AX_OVERVIEW_HEARING", view);
    layout->addWidget(_visonText);
    layout->addWidget(_motorText);
    layout->addWidget(_hearingText);
    // Takes up the spare height below the texts, so the column stays together at the top when the
    // view is taller than its content.
    layout->addStretch(1);
}

QString BVPOverviewViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorOverview);
}

#include "moc_BVPOverviewViewController.cpp"
