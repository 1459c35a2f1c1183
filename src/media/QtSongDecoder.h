#pragma once

#include "audio/SongDecoder.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QAudioDecoder;

namespace Voske {

// Decodes an audio file, whatever the installed decoders read, into 44.1 kHz
// 16-bit stereo PCM, once, in the background.
class QtSongDecoder final : public SongDecoder
{
    Q_OBJECT

public:
    explicit QtSongDecoder(QObject *parent = nullptr);
    ~QtSongDecoder() override;

    // Starts decoding; stops a decode still running. Ends in finished or failed.
    void start(const QString &path) override;
    void cancel() override;
    bool isRunning() const override { return m_decoder != nullptr; }
    QString path() const { return m_path; }

    // Decodes a file and waits for the result: the PCM, or nothing and why.
    static std::shared_ptr<const Pcm> decodeFile(const QString &path, QString *error);

    // If a decoder produces nothing for this long, it is taken as stuck (as
    // happens when a needed plugin is missing) and the decode fails.
    static constexpr int StallTimeoutMs = 20000;

private:
    void takeBuffers();
    void finish();
    void fail(const QString &reason);

    QAudioDecoder *m_decoder = nullptr;
    std::shared_ptr<Pcm> m_pcm;
    QString m_path;
    QTimer m_stall;
};

} // namespace Voske
