#include "base/FileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Voske {

namespace {

// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::FileWrite)
};

#ifdef Q_OS_UNIX
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

// Why the path cannot become a regular file holding new bytes, or nothing.
QString refusal(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("No file name");
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // A missing file is made; anything else (a link loop, no permission
        // to look) would fail later with a vaguer reason.
        return errno == ENOENT ? QString() : systemReason(errno);
    }
    if (S_ISDIR(status.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("Not a regular file");
#else
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("Is a directory");
    if (info.exists() && !info.isFile())
        return QStringLiteral("Not a regular file");
#endif
    return {};
}

// Writes every byte or tells why not. A short write is retried, so a device
// that fills up reports its error on the next attempt.
QString writeAll(QFileDevice &file, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return file.error() != QFileDevice::NoError ? file.errorString()
                                                        : QStringLiteral("Nothing could be written");
        done += written;
    }
    return {};
}

// Everything written reaches the disk, or why not.
QString flushToDisk(QFileDevice &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString();
#if defined(Q_OS_UNIX) && !defined(VOSKE_NO_DISK_SYNC)
    // Some file systems report a full disk only when the data goes to disk.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        return systemReason(errno);
#endif
    return {};
}

class SaveFilePieces final : public FilePieces
{
public:
    SaveFilePieces(QSaveFile &file, const QString &path) : m_file(file), m_path(path) {}
    Result<void> append(QByteArrayView bytes) override
    {
        if (m_file.pos() != m_end && !m_file.seek(m_end))
            return FileFailure(m_path, m_file.errorString());
        const QString reason = writeAll(m_file, bytes);
        m_end = m_file.pos();
        return done(reason);
    }
    Result<void> overwrite(qint64 offset, QByteArrayView bytes) override
    {
        if (offset < 0 || offset + bytes.size() > m_end)
            return FileFailure(m_path, QStringLiteral("Writing past the end"));
        if (!m_file.seek(offset))
            return FileFailure(m_path, m_file.errorString());
        return done(writeAll(m_file, bytes));
    }

private:
    Result<void> done(const QString &reason) const
    {
        if (reason.isEmpty())
            return {};
        return FileFailure(m_path, reason);
    }

    QSaveFile &m_file;
    QString m_path;
    qint64 m_end = 0;
};

} // namespace

Failed FileFailure(const QString &path, const QString &reason)
{
    return {QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason};
}

QString WriteFailureMessage(const QString &reason)
{
    QString message = Texts::tr("ファイル書き込みに失敗しました。");
    if (!reason.isEmpty())
        message += QStringLiteral("\r\n") + reason;
    return message;
}

QString WriteFailureLine(const QString &reason)
{
    return Texts::tr("ファイル書き込みに失敗しました (%1)").arg(reason);
}

Result<void> ReplaceFile(const QString &path, QByteArrayView bytes)
{
    return ReplaceFileInPieces(path, [&](FilePieces &file) { return file.append(bytes); });
}

Result<void> ReplaceFileInPieces(const QString &path,
                                 const std::function<Result<void>(FilePieces &)> &write)
{
    if (const QString reason = refusal(path); !reason.isEmpty())
        return FileFailure(path, reason);

    QSaveFile file(path);
    // Unbuffered, so that every failing write is seen here: a buffered one
    // could fail only while the file is committed, which does not report it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileFailure(path, file.errorString());
    SaveFilePieces pieces(file, path);
    if (Result<void> written = write(pieces); !written) {
        file.cancelWriting();
        return written;
    }
    if (const QString reason = flushToDisk(file); !reason.isEmpty()) {
        file.cancelWriting();
        return FileFailure(path, reason);
    }
    if (!file.commit())
        return FileFailure(path, file.errorString());
    return {};
}

} // namespace Voske
