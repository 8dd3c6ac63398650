/*
 * Finds one picture to show for what the clipboard holds. pictureFrom tries the formats in a fixed
 * order and stops asking once one gives an image. Each helper returns a null image when it finds
 * nothing, which is what sends the search on to the next format. Addresses in lists and HTML lead
 * only to local files or embedded data, so nothing is fetched from the network.
 */
#include "Pages/VoiceControl/VoiceControlPasteboardPreview.h"

#include "Platform/Log.h"
#include "Platform/Pasteboard.h"
#include "Platform/PdfRenderer.h"
#include "Platform/Services.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

namespace {

// No format is named, so the reader works it out from the bytes. Data it cannot decode gives a
// null image.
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
    // Folders and missing files fail isFile. A file of exactly the maximum size is still read.
    if (!file.isFile() || file.size() > VoiceControlPasteboardPreview::kMaximumFileBytes) return {};
    return QImageReader(path).read();
}

// "data:image/png;base64,…": the picture the address carries.
QImage previewFromDataAddress(const QString& address) {
    // The first comma ends the header, as base64 text has none. Data in another encoding is passed
    // over.
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0) return {};
    const QString header = address.left(comma);
    if (!header.contains(QLatin1String(";base64"), Qt::CaseInsensitive)) return {};
    return previewFromBytes(QByteArray::fromBase64(address.mid(comma + 1).toLatin1()));
}

QImage previewFromAddressList(const QByteArray& data) {
    for (const QString& line : QString::fromUtf8(data).split(u'\n')) {
        // Trimming also removes the carriage return left when lines end in CRLF.
        const QString address = line.trimmed();
        if (address.isEmpty() || address.startsWith(u'#')) continue;  // comments of a URI list
        const QImage image = previewFromLocalFile(QUrl(address));
        if (!image.isNull()) return image;
    }
    return {};
}

// Returns the first image tag's picture that can be loaded. The pattern has one group each for
// double-quoted, single-quoted and bare values; those that took no part are null, hence the isNull
// steps.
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
        // Attribute values are escaped in HTML: "a&amp;b.png" names the file "a&b.png".
        address = address.trimmed().replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QImage image = address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)
                                 ? previewFromDataAddress(address)
                                 : previewFromLocalFile(address.startsWith(u'/') ? QUrl::fromLocalFile(address)
                                                                                 : QUrl(address));
        if (!image.isNull()) return image;
    }
    return {};
}

// The first page of a PDF document; drawing it loads the PDF module.
QImage previewFromPdf(const QByteArray& data, bool& cannotShow) {
    // An absent PDF is no failure, so cannotShow is set only when a document was there and drawing
    // it failed.
    if (data.isEmpty()) return {};
    const int side = VoiceControlPasteboardPreview::kMaximumPageSide;
    Platform::PdfPageImage page = Platform::Services::current().pdfRenderer().firstPage(data, QSize(side, side));
    if (page.image.isNull()) {
        BVLOG_ERROR() << "VoiceControl: cannot preview the clipboard's PDF document (" << page.failure << ")";
        cannotShow = true;
    }
    return page.image;
}

} // namespace

VoiceControlPasteboardPreview::Picture VoiceControlPasteboardPreview::pictureFrom(const Platform::Pasteboard& pasteboard) {
    const auto data = [&](const char* type) { return pasteboard.dataForType(QString::fromLatin1(type)); };
    Picture picture;
    QImage& image = picture.image;
    image = previewFromBytes(data("image/png"));
    if (image.isNull()) image = previewFromPdf(data("application/pdf"), picture.cannotShowDocument);
    // PDF is tried before these types, so a document's page wins over them.
    for (const char* type : {"image/tiff", "image/jpeg", "image/bmp"})
        if (image.isNull()) image = previewFromBytes(data(type));
    if (image.isNull()) image = previewFromAddressList(data("text/uri-list"));
    if (image.isNull()) image = previewFromHtml(data("text/html"));
    // The flag survives only when nothing can be shown: a PDF that fails beside a readable JPEG
    // ends with the JPEG and no failure.
    if (!image.isNull()) picture.cannotShowDocument = false;
    return picture;
}
