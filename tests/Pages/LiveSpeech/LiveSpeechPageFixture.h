#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/Services.h"
#include "Support/PageFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>

// Types text into a widget key by key, as the keyboard would.
inline void typeLiveSpeechText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// The live-speech page as the registry builds it (openRegisteredPage: the
// model the registry keeps per services, then BVPLiveSpeechViewVistra::make);
// with categories, the device capability is on.
class LiveSpeechPageTest : public PageTest<> {
protected:
    using Store = Platform::LiveSpeechPhraseStore;

    Vistra::Inspector showPage(bool categories = true) {
        services().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), categories);
        return openRegisteredPage(BVPPanel::liveSpeech);
    }
    BVPLiveSpeechViewModel& model() { return registeredOwner<BVPLiveSpeechViewModel>(); }

    // A user category holding phrases; answers its identifier.
    QString addCategory(const QString& name, const QStringList& phrases = {}, const QString& symbol = "car.fill") {
        const auto category = Store::addCategory(name, symbol);
        if (!category) return {};
        for (const QString& phrase : phrases) category->addPhrase(phrase, "en");
        return *category->categoryIdentifier;
    }
    Platform::LiveSpeechCategory storedCategory(const QString& identifier) {
        for (const auto& category : Store::categories())
            if (category.categoryIdentifier == identifier) return category;
        return {};
    }
    QStringList storedTexts(const QString& identifier) {
        QStringList texts;
        for (const auto& phrase : storedCategory(identifier).phrases) texts << phrase.text;
        return texts;
    }
};
