#pragma once

#include "settings/SettingsFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Voske::Testing {

// A test in a fresh program directory, with the settings file the program
// keeps there.
class ProgramDirectoryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString settings = SettingsFilePath(dir.path());

    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace Voske::Testing
