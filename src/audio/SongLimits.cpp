#include "audio/SongLimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

namespace Voske {

namespace {

// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SongLimits)
};

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

QString SongHeaderProblem(const QByteArray &head)
{
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return QString();
    // The chunks after "WAVE": each an id, a little-endian length, the data
    // padded to an even length. "fmt " holds the rate at its fourth byte.
    qsizetype at = 12;
    while (at + 8 <= head.size()) {
        const QByteArray id = head.mid(at, 4);
        const quint32 length = le32(head, at + 4);
        if (id == "fmt " && at + 16 <= head.size()) {
            const quint32 rate = le32(head, at + 12);
            if (rate < quint32(MinSongSampleRate) || rate > quint32(MaxSongSampleRate))
                return Texts::tr("サンプリング周波数 %1 Hz の音声は使えません（%2～%3 Hz）")
                    .arg(rate)
                    .arg(MinSongSampleRate)
                    .arg(MaxSongSampleRate);
            return QString();
        }
        at += 8 + qsizetype(length) + (length & 1);
    }
    return QString();
}

QString SongFileProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString(); // the decoder says why it cannot read it
    return SongHeaderProblem(file.read(64 * 1024));
}

QString SongDurationProblem(qint64 milliseconds)
{
    if (milliseconds <= MaxSongSeconds * 1000)
        return QString();
    return Texts::tr("%1分を超える音声は使えません").arg(MaxSongSeconds / 60);
}

} // namespace Voske
