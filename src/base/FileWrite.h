#pragma once

#include <QByteArrayView>
#include <QString>

namespace Voske {

// What writing a whole file came to. Empty error: the file holds the new bytes.
struct FileWriteResult
{
    QString error; // the path and the system's reason, one line

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }

    static FileWriteResult failure(const QString &path, const QString &reason);
};

// Replaces a file with the bytes given, through a temporary file beside it
// that takes the file's place only once every byte has reached the disk. On
// any failure (a full disk, no permission, a directory in the way) the file
// stays as it was, byte for byte. A path naming anything but a regular file
// (a FIFO, a device, a symbolic link loop) is refused, so writing never hangs
// on a pipe or puts a regular file in place of a device. Every file the
// program writes goes through here.
FileWriteResult ReplaceFile(const QString &path, QByteArrayView bytes);

} // namespace Voske
