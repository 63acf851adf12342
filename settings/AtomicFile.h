#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

// A small file read whole and replaced whole, so that a crash at any moment leaves either
// the old or the new complete file, and nothing that is not a plain file of ours is ever
// overwritten.
//
// Not QSaveFile (Qt 6.4), though with what this adds around it it costs the same
// (bench/replace): on Linux it writes into a file without a name, links that in as
// "<name>.XXXXXX" and renames it over the file, so a save cut short leaves either nothing of
// itself or a leftover named as a user's "zvruler.ini.backup" is, which must stay; it
// replaces a FIFO or a device by a file, drops the set-user-ID, set-group-ID and sticky bits,
// ignores a failed sync and syncs no folder; and in a folder that is not writable it
// truncates the file as it opens it and syncs nothing, so a crash before the end leaves the
// file empty.
namespace zv::file {

struct Contents {
    QByteArray bytes;
    // False when something other than a readable regular file, or nothing at all, is there:
    // a folder, a FIFO, a device, a larger file, a file that cannot be read, a link that
    // leads nowhere. Whatever it is must not be replaced by a file.
    bool replaceable = true;
};

// The bytes of a regular file (symbolic links followed) of at most maxSize bytes, opened
// without blocking. Anything else reads as empty, as a missing file does.
Contents readWhole(const QString& path, qint64 maxSize);

// Writes `bytes` to a temporary file beside the file, flushed to the disk, renamed over it,
// then flushes the folder too. Through a symbolic link the file it leads to is replaced and
// the link stays. Where the folder is not writable but the file is, the file is rewritten
// in place instead. Leftover temporary files of earlier, interrupted replacements are
// removed. `beforeReplace` (a test seam) runs once the new content is complete and before
// it takes the file's place. False when the file could not be written.
bool replace(const QString& path, const QByteArray& bytes,
             const std::function<void()>& beforeReplace = {});

// Removes the temporary files beside the file that replacements cut short left behind
// (named as ours, owned by this user, not being written), those last changed before
// `beforeMs`, milliseconds since the epoch: a start cleans up after a killed end even when
// it never writes.
void removeLeftovers(const QString& path, qint64 beforeMs);

} // namespace zv::file
