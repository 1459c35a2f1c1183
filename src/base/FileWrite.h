#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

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

// Where a file written in pieces takes its bytes. Each call returns empty text,
// or the system's reason why the bytes could not be written.
class FilePieces
{
public:
    virtual ~FilePieces() = default;
    virtual QString append(QByteArrayView bytes) = 0;
    // Writes over bytes already appended, from offset on (a header whose
    // sizes are known only at the end).
    virtual QString overwrite(qint64 offset, QByteArrayView bytes) = 0;
};

// The same as ReplaceFile, for a file too large to hold whole: write appends
// its pieces and returns empty text, or why it gave up (a write's reason, or
// its own). Any reason leaves the file as it was and is the result's error
// as write gave it; failures of the file itself name the path.
FileWriteResult ReplaceFileInPieces(const QString &path,
                                    const std::function<QString(FilePieces &)> &write);

} // namespace Voske
