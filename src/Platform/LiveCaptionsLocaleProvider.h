#pragma once

#include <QString>
#include <QStringList>
#include <mutex>

namespace Platform {

// The languages live captions can transcribe. Nothing transcribes on this
// machine, so the provider is simulated: a fixed set of supported locales
// with English (United States) installed and the default, unless a test or
// scenario scripts other ones. Identifiers are the locale's own ("en_US").
// Safe on any thread; one per installed services (shared()).
class LiveCaptionsLocaleProvider {
public:
    static LiveCaptionsLocaleProvider& shared();

    QStringList supportedLocales() const;
    QStringList installedLocales() const;
    QString defaultLocale() const;

    void script(const QStringList& supported, const QStringList& installed, const QString& defaultLocale);

    // The locale as speech names it: an individual language of a
    // macrolanguage becomes the macrolanguage ("cmn_CN" → "zh_CN", "arb" →
    // "ar"), legacy codes their current ones ("iw" → "he"), in the "_" form;
    // user overrides play no part. An identifier that does not parse comes
    // back as it is.
    static QString disambiguatedLocale(const QString& identifier);

private:
    mutable std::mutex _mutex;
    QStringList _supported{QStringLiteral("en_US"), QStringLiteral("en_GB"), QStringLiteral("en_AU"),
                           QStringLiteral("fr_FR"), QStringLiteral("fr_CA"), QStringLiteral("de_DE"),
                           QStringLiteral("es_ES"), QStringLiteral("es_MX"), QStringLiteral("it_IT"),
                           QStringLiteral("pt_BR"), QStringLiteral("ja_JP"), QStringLiteral("ko_KR"),
                           QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("nl_NL")};
    QStringList _installed{QStringLiteral("en_US")};
    QString _default = QStringLiteral("en_US");
};

} // namespace Platform
