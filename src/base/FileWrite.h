#pragma once

#include "base/Result.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace Voske {

// A file that could not be read or written: its path and the system's
// reason, on one line ("PATH: reason").
Failed FileFailure(const QString &path, const QString &reason);

// What every window says when a file could not be written:
// "ファイル書き込みに失敗しました。" and, on the next line, the reason (the file
// and the system's reason) when there is one.
QString WriteFailureMessage(const QString &reason);
// The same on one line, for a command-line tool to print after the path:
// "ファイル書き込みに失敗しました (reason)".
QString WriteFailureLine(const QString &reason);

// Replaces a file with the bytes given, through a temporary file beside it
// that takes the file's place only once every byte has reached the disk. On
// any failure (a full disk, no permission, a directory in the way) the file
// stays as it was, byte for byte. A path naming anything but a regular file
// (a FIFO, a device, a symbolic link loop) is refused, so writing never hangs
// on a pipe or puts a regular file in place of a device. Every file the
// program writes goes through here. A failure's reason names the file.
Result<void> ReplaceFile(const QString &path, QByteArrayView bytes);

// Where a file written in pieces takes its bytes. A failed call's reason
// names the file and gives the system's reason.
class FilePieces
{
public:
    virtual ~FilePieces() = default;
    virtual Result<void> append(QByteArrayView bytes) = 0;
    // Writes over bytes already appended, from offset on (a header whose
    // sizes are known only at the end).
    virtual Result<void> overwrite(qint64 offset, QByteArrayView bytes) = 0;
};

// The same as ReplaceFile, for a file too large to hold whole: write appends
// its pieces and returns Ok, or why it gave up (a piece's failure, or its
// own). Any failure leaves the file as it was and is the result as write gave
// it; failures of the file itself name the path.
Result<void> ReplaceFileInPieces(const QString &path,
                                 const std::function<Result<void>(FilePieces &)> &write);

} // namespace Voske
