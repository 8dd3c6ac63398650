#pragma once

#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Support/TestServices.h"

#include <QAccessible>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

// A small PNG picture of one colour, as clipboard data.
inline QByteArray voiceControlTestPng(const QColor& colour) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// A PDF document of pages of the given size in points, each filled with its colour.
inline QByteArray voiceControlTestPdf(const QSizeF& points, const std::vector<QColor>& pages) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);  // one painter unit to the point
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0) writer.newPage();
        painter.fillRect(QRectF(QPointF(), points), pages[page]);
    }
    painter.end();
    return pdf;
}

// Clipboard data of one type, as a paste-data command stores it.
inline QVariantList voiceControlTestPayload(const QString& type, const QByteArray& data) {
    return QVariantList{QVariantMap{{"CustomPasteBoardType", type}, {"CustomPasteBoardData", data}}};
}

// Plain test services with helpers for the voice-control tests: desktop
// entries of applications, the scripted file panels and the stored command table.
class VoiceControlTest : public ServicesTest {
protected:
    Platform::Dictation::DictationServices& dictation() { return services().dictation(); }
    Platform::ScriptedFilePanels& panels() {
        return dynamic_cast<Platform::ScriptedFilePanels&>(services().filePanels());
    }
    // Writes an application desktop entry below folder (the user's data home by default).
    QString writeApplication(const QString& id, const QByteArray& body, QString folder = {}) {
        if (folder.isEmpty()) folder = services().paths().dataHome;
        QDir().mkpath(folder + "/applications");
        const QString path = folder + "/applications/" + id + ".desktop";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + body);
        return path;
    }
    // Recognition in en_US only, without built-in commands.
    void useOneLanguageCatalogue() {
        QString error;
        auto catalogue = Platform::Dictation::DictationCommandCatalogue::fromPropertyList(
            QVariantMap{{"Languages", QVariantMap{{"en_US", QVariantMap{{"EngineType", 1}, {"Installed", true}}}}},
                        {"Groups", QVariantList{}}},
            &error);
        ASSERT_TRUE(catalogue) << error.toStdString();
        dictation().setCatalogue(*catalogue);
    }
    QVariantMap storedCommands() {
        services().preferences().synchronize();
        return services()
            .preferences()
            .value(Platform::Dictation::DictationPreferences::domain,
                   Platform::Dictation::DictationPreferences::commandTableKey)
            .toMap();
    }
};

// Whether assistive technology reads the control as a forced one: locked
// (unavailable or read-only), not editable, saying why.
inline ::testing::AssertionResult readsLockedWithTheReason(QWidget* control) {
    QAccessibleInterface* reader = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    if (!reader) return ::testing::AssertionFailure() << "no accessible control";
    const QAccessible::State state = reader->state();
    const QString description = reader->text(QAccessible::Description);
    if (!(state.disabled || state.readOnly) || state.editable)
        return ::testing::AssertionFailure() << "reads editable";
    if (!description.contains(Platform::localized("global.setByAdministrator")))
        return ::testing::AssertionFailure() << "says no reason: " << description.toStdString();
    return ::testing::AssertionSuccess();
}
