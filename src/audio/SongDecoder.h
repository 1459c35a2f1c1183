#pragma once

#include "audio/Mixer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Voske {

// Decodes a song file into 44.1 kHz 16-bit stereo PCM in the background. The
// media layer implements it with the system's decoders; playback sees only
// this, so everything below the windows builds and tests without them.
class SongDecoder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts decoding; stops a decode still running. Ends in finished or failed.
    virtual void start(const QString &path) = 0;
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    void finished(std::shared_ptr<const Pcm> pcm);
    void failed(const QString &reason);
};

} // namespace Voske
