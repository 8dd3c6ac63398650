#pragma once

// Readable test output for Qt values.
#include <QDebug>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "b\"" << b.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) {
    QString text;
    QDebug(&text) << v;
    *os << text.toStdString();
}
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(", ")).toStdString(); }

// Lets test failure messages stream Qt text: EXPECT_…() << name.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
