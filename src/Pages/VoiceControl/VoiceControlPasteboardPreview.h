#pragma once

#include <QImage>

namespace Platform {
class Pasteboard;
}

// The picture that stored clipboard data of a paste-data command shows, for
// the commands sheet's editor and the classic command editor alike. The
// data's own image comes first (PNG, PDF: its first page, TIFF, then JPEG
// and BMP); else the picture a file address names (the first one of an
// address list that is a readable image), else the first picture an HTML
// text shows, embedded in it (a data address) or a local file. Web addresses
// are never fetched. A null image when nothing gives one.
class VoiceControlPasteboardPreview {
public:
    struct Picture {
        QImage image;
        // The data holds a PDF document that cannot be drawn (logged) and
        // nothing else gave a picture: the preview says so.
        bool cannotShowDocument = false;
    };
    static Picture pictureFrom(const Platform::Pasteboard& pasteboard);

    // The largest local file read for a picture.
    static constexpr qint64 kMaximumFileBytes = 64 * 1024 * 1024;
    // The largest side of a document's page drawn for the preview, in pixels.
    static constexpr int kMaximumPageSide = 1024;
};
