// The media layer as a plugin: a program that decodes songs only for some of
// its commands loads this, and the system's decoders with it, when one of them
// runs.

#include "audio/SongStreamPlugin.h"
#include "media/GstSongDecoder.h"

#include <QObject>

namespace Voske {

class MediaPlugin final : public QObject, public SongStreamPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VoskeSongStreamPlugin_iid)
    Q_INTERFACES(Voske::SongStreamPlugin)

public:
    Result<std::unique_ptr<SongStream>> openSong(const QString &path) override
    {
        return OpenGstSongStream(path);
    }
};

} // namespace Voske

#include "MediaPlugin.moc"
