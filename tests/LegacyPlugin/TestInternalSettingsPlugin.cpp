// A tiny internal-settings plug-in for the legacy pane's tests: one page
// with a title, an icon and a check box, and one with neither title nor
// icon (its represented object is text).
#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

extern "C" Q_DECL_EXPORT QList<QWidget*> AccessibilityInternalSettingsAllViewControllers() {
    auto* diagnostics = new QWidget;
    diagnostics->setObjectName(QStringLiteral("TEST_INTERNAL_DIAGNOSTICS"));
    diagnostics->setWindowTitle(QStringLiteral("Diagnostics"));
    QPixmap swatch(16, 16);
    swatch.fill(QColor(200, 40, 40));
    diagnostics->setProperty("representedObject", QIcon(swatch));
    auto* layout = new QVBoxLayout(diagnostics);
    auto* verbose = new QCheckBox(QStringLiteral("Verbose logging"), diagnostics);
    verbose->setObjectName(QStringLiteral("TEST_INTERNAL_VERBOSE"));
    layout->addWidget(verbose);

    auto* untitled = new QWidget;
    untitled->setObjectName(QStringLiteral("TEST_INTERNAL_UNTITLED"));
    untitled->setProperty("representedObject", QStringLiteral("not an image"));
    return {diagnostics, untitled};
}
