/*
 * Fills the current services with made-up dictation commands for benchmarks to measure against.
 * Built-in commands are assembled as a property list and become the dictation catalogue, while
 * custom ones go into the preference store as a table. It writes to whichever services are
 * current, so the test services must be in place first, and models should be made afterwards.
 */
#pragma once

#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QStringList>
#include <QUuid>
#include <QVariantMap>

// Built-in commands in ten groups, with a phrase in each of locales (all
// served and installed), and stored custom commands of en_US (700 distinct
// phrases) on the current services; en_US is the recognition language.
inline void installVoiceControlBenchCommands(int builtIns, int customs, const QStringList& locales) {
    auto& dictation = Platform::Services::current().dictation();
    QVariantList groups;
    for (int g = 0; g < 10; ++g) {
        QVariantList commands;
        // Whole-number division: 500 gives 50 commands in each group, 505 gives the same, and
        // fewer than ten gives none.
        for (int c = 0; c < builtIns / 10; ++c) {
            QVariantMap phrases;
            for (const QString& locale : locales)
                phrases.insert(locale, QStringList{locale == QLatin1String("en_US")
                                                       ? QStringLiteral("built in phrase %1 %2").arg(g).arg(c)
                                                       : QStringLiteral("%1 phrase %2 %3").arg(locale).arg(g).arg(c)});
            // With 50 commands in a group, 17 are marked as new, those where c is 0, 3 and so on
            // up to 48.
            commands << QVariantMap{{"Identifier", QStringLiteral("Bench.%1.%2").arg(g).arg(c)},
                                    {"Phrases", phrases},
                                    {"NewForDevice", c % 3 == 0}};
        }
        groups << QVariantMap{{"Identifier", QStringLiteral("Bench.Group.%1").arg(g)},
                              {"Names", QVariantMap{{"en_US", QStringLiteral("Group %1").arg(g)}}},
                              {"Commands", commands}};
    }
    QVariantMap languages;
    for (const QString& locale : locales) languages.insert(locale, QVariantMap{{"EngineType", 1}, {"Installed", true}});
    dictation.setCatalogue(*Platform::Dictation::DictationCommandCatalogue::fromPropertyList(
        QVariantMap{{"Languages", languages}, {"Groups", groups}}));
    QVariantMap table;
    // Phrases repeat after 700: with 1,000 customs, numbers 0 to 299 occur twice, as i = 5 and i =
    // 705 do. The random identifiers keep such pairs as separate entries, though their order in
    // the table differs from run to run.
    for (int i = 0; i < customs; ++i)
        table.insert(QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QVariantMap{{"Custom", true},
                                 {"Locale", "en_US"},
                                 {"CustomType", "URL"},
                                 {"CustomURLStrings", QStringList{"https://example.org"}},
                                 {"CustomCommands", QVariantMap{{"en_US", QStringList{QStringLiteral("custom phrase %1").arg(i % 700)}}}}});
    Platform::Services::current().preferences().setValue(Platform::Dictation::DictationPreferences::domain,
                                                         Platform::Dictation::DictationPreferences::commandTableKey,
                                                         table);
    dictation.preferences().setLocaleIdentifier("en_US");
}
