#include "Pages/VoiceControl/VoiceControlPasteboardPreview.h"

#include "Platform/Pasteboard.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

namespace {

QImage previewFromBytes(const QByteArray& data) {
    if (data.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

// A picture in a local file; nothing for another kind of address.
QImage previewFromLocalFile(const QUrl& address) {
    const QString path = address.isLocalFile() ? address.toLocalFile() : QString();
    if (path.isEmpty()) return {};
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > VoiceControlPasteboardPreview::kMaximumFileBytes) return {};
    return QImageReader(path).read();
}

// "data:image/png;base64,…": the picture the address carries.
QImage previewFromDataAddress(const QString& address) {
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0) return {};
    const QString header = address.left(comma);
    if (!header.contains(QLatin1String(";base64"), Qt::CaseInsensitive)) return {};
    return previewFromBytes(QByteArray::fromBase64(address.mid(comma + 1).toLatin1()));
}

QImage previewFromAddressList(const QByteArray& data) {
    for (const QString& line : QString::fromUtf8(data).split(u'\n')) {
        const QString address = line.trimmed();
        if (address.isEmpty() || address.startsWith(u'#')) continue;  // comments of a URI list
        const QImage image = previewFromLocalFile(QUrl(address));
        if (!image.isNull()) return image;
    }
    return {};
}

QImage previewFromHtml(const QByteArray& data) {
    static const QRegularExpression source(
        QStringLiteral(R"re(<img\b[^>]*?\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    auto matches = source.globalMatch(QString::fromUtf8(data));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString address = match.captured(1);
        if (address.isNull()) address = match.captured(2);
        if (address.isNull()) address = match.captured(3);
        address = address.trimmed().replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QImage image = address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)
                                 ? previewFromDataAddress(address)
                                 : previewFromLocalFile(address.startsWith(u'/') ? QUrl::fromLocalFile(address)
                                                                                 : QUrl(address));
        if (!image.isNull()) return image;
    }
    return {};
}

} // namespace

QImage VoiceControlPasteboardPreview::imageFrom(const Platform::Pasteboard& pasteboard) {
    for (const char* type : {"image/png", "application/pdf", "image/tiff", "image/jpeg", "image/bmp"}) {
        const QImage image = previewFromBytes(pasteboard.dataForType(QString::fromLatin1(type)));
        if (!image.isNull()) return image;
    }
    if (QImage image = previewFromAddressList(pasteboard.dataForType(QStringLiteral("text/uri-list"))); !image.isNull())
        return image;
    return previewFromHtml(pasteboard.dataForType(QStringLiteral("text/html")));
}
