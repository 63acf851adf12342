#pragma once
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QUrl>

namespace zv {

// The picture in the file a screenshot portal named, when the file is plainly the
// screenshot just taken for a request made at `askedAt`: a local file:// URI, a regular file
// of this user (opened without following a link and without waiting on a pipe), modified
// no earlier than the request, not one of `kept`, and decoding as a picture. Only then is
// the file removed. Anything else is neither used nor touched, and a null picture comes
// back. `desktop` is what a picture of the whole desktop may need to decode.
QImage takeScreenshotFile(const QUrl& uri, const QDateTime& askedAt, const QStringList& kept,
                          QSize desktop);

} // namespace zv
