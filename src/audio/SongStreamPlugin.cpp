#include "audio/SongStreamPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace Voske {

QString SongStreamPluginName()
{
    return QStringLiteral("libvoske-media.so");
}

Result<SongStreamPlugin *> LoadSongStreamPlugin(const QStringList &directories)
{
    for (const QString &directory : directories) {
        const QString path = QDir(directory).filePath(SongStreamPluginName());
        if (!QFileInfo(path).isFile())
            continue;
        // Qt keeps the plugin loaded and its instance alive after the loader goes.
        QPluginLoader loader(path);
        QObject *instance = loader.instance();
        if (!instance)
            return Failed{QStringLiteral("音声の読み込み部品 %1 を読み込めません: %2")
                              .arg(path, loader.errorString())};
        if (auto *plugin = qobject_cast<SongStreamPlugin *>(instance))
            return plugin;
        return Failed{QStringLiteral("%1 は音声の読み込み部品ではありません。").arg(path)};
    }
    return Failed{QStringLiteral("音声の読み込み部品 %1 が見つかりません (%2)。")
                      .arg(SongStreamPluginName(), directories.join(QStringLiteral(", ")))};
}

} // namespace Voske
