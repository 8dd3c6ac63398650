#pragma once

#include <QLocale>

// Sets the user's locale (QLocale's default) while it lives and puts the one
// before back, so a test never depends on the machine's locale.
//
//   const ScopedDefaultLocale german(QLocale(QStringLiteral("de_DE")));
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(_before); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    const QLocale _before;
};
