#pragma once

#include "audio/SongDecoder.h"

#include <memory>

namespace Voske {

// Opens an audio file, whatever the installed GStreamer plugins read, as a
// stream of 44.1 kHz 16-bit stereo PCM, or fails with why it cannot.
Result<std::unique_ptr<SongStream>> OpenGstSongStream(const QString &path);

// The editor's song decoder: GStreamer's decoders on a thread of the decoder's own.
class GstSongDecoder final : public StreamSongDecoder
{
    Q_OBJECT

public:
    explicit GstSongDecoder(QObject *parent = nullptr)
        : StreamSongDecoder(OpenGstSongStream, parent)
    {
    }

    // If a decoder produces nothing for this long, it is taken as stuck (as
    // happens when a needed plugin is missing) and the decode fails.
    static constexpr int StallTimeoutMs = 20000;
};

} // namespace Voske
