#pragma once

#include "audio/SongDecoder.h"
#include "base/Result.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <memory>

namespace Voske {

// Opens song files as streams, for a program that loads the system's decoders
// only when it needs a song: the media layer's plugin implements it, so a
// command that touches no audio starts without them, and without the media
// layer's Qt Multimedia.
class SongStreamPlugin
{
public:
    virtual ~SongStreamPlugin() = default;

    // The song as a stream of 44.1 kHz 16-bit stereo PCM, or why it cannot be
    // read. The stream's code is the plugin's, which stays loaded.
    virtual Result<std::unique_ptr<SongStream>> openSong(const QString &path) = 0;
};

// The plugin's file name, beside the programs in a build folder and in the
// installed library folder's voske/.
QString SongStreamPluginName();

// Loads the plugin from the first of `directories` that holds it; it stays
// loaded as long as the program runs.
Result<SongStreamPlugin *> LoadSongStreamPlugin(const QStringList &directories);

} // namespace Voske

#define VoskeSongStreamPlugin_iid "io.github.voske.stepeditor.SongStreamPlugin/1"
Q_DECLARE_INTERFACE(Voske::SongStreamPlugin, VoskeSongStreamPlugin_iid)
