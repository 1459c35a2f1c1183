#include "audio/SongStreamPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SongStreamPlugin)
};
} // namespace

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
            return Failed{Texts::tr("音声の読み込み部品 %1 を読み込めません: %2")
                              .arg(path, loader.errorString())};
        if (auto *plugin = qobject_cast<SongStreamPlugin *>(instance))
            return plugin;
        return Failed{Texts::tr("%1 は音声の読み込み部品ではありません。").arg(path)};
    }
    return Failed{Texts::tr("音声の読み込み部品 %1 が見つかりません (%2)。")
                      .arg(SongStreamPluginName(), directories.join(QStringLiteral(", ")))};
}

} // namespace Voske
