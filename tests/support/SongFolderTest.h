#pragma once

#include "audio/Mixer.h"
#include "audio/WavFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace Voske::Testing {

// A scratch folder the test writes its songs into as WAV files.
class SongFolderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    QString saveSong(const QString &name, const std::shared_ptr<const Pcm> &song)
    {
        EXPECT_TRUE(WriteWavFile(path(name), Mixer(song, {}, {}), 0, song->frames()));
        return path(name);
    }
};

} // namespace Voske::Testing
