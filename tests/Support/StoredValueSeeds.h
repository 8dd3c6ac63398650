#pragma once

// Values stored before a page is made, as sweeps over every page seed them:
// every key a page and the sheets its search keys reveal read is stored as
// one kind of value (a switch on, a number no choice holds, a fraction no
// step reaches, a text no option is, a number past every range), keys that
// hold a structure as such a structure from another program.
//
//   const std::set<SeededKey> keys = keysReadBy(panel, sheetRevealingKeys(panel));
//   const AuditSubject page = sweptRegistryPage(panel, seeding(keys, kPastEveryRange))({});

#include "Framework/BVPPanel.h"
#include "Platform/PreferenceStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <set>
#include <tuple>

struct SeedKind {
    const char* name;
    QVariant value;
};

// Non-default values and values of another type than a key holds.
inline const SeedKind kSeedKinds[] = {
    {"a switch on", QVariant(true)},
    {"a number no choice holds", QVariant::fromValue<qlonglong>(37)},
    {"a fraction no step reaches", QVariant(0.37)},
    {"a text no option is", QVariant(QStringLiteral("No Such Value"))},
};

// Past every range a control here keeps to, and still a plain number.
constexpr double kPastEveryRange = 100000;

// A key read: domain, key, scope.
struct SeededKey {
    QString domain;
    QString key;
    Platform::PreferenceScope scope;
    bool operator<(const SeededKey& o) const { return std::tie(domain, key, scope) < std::tie(o.domain, o.key, o.scope); }
};

// The keys the registry's page of panel and the sheets sheetKeys reveal
// read, each made with nothing stored (the debug switch left out).
std::set<SeededKey> keysReadBy(BVPPanel panel, const QStringList& sheetKeys);

// Stores every key (not the feature flags, which decide the pages and rows
// there are to sweep) as value, or as the structure the key holds (the
// caption styles: one as another program stores it, chosen), each file in
// one write; an invalid value stores nothing. For a sweep's prepare: it runs
// under the subject's fresh services.
std::function<void()> seeding(const std::set<SeededKey>& keys, const QVariant& value);
