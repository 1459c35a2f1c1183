#pragma once

// The open chart's session on scripted services (prompt, clocks, sound output,
// song decoder) in a fresh program directory, for tests of the session layer.

#include "session/ChartSession.h"
#include "settings/SettingsFile.h"
#include "support/Fakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace Voske::Testing {

class SessionFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    FixedClock clock;
    ScriptedSoundOutput output;
    ManualElapsedClock elapsed;
    ScriptedSongDecoder decoder;
    std::unique_ptr<ChartSession> session;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString settings() const { return SettingsFilePath(dir.path()); }

    void SetUp() override { make(); }

    // A new session on the same services and folder, as after a restart.
    ChartSession &make()
    {
        session.reset();
        Services services;
        services.prompt = &prompt;
        services.clock = &clock;
        services.programDirectory = dir.path();
        services.soundOutput = &output;
        services.elapsedClock = &elapsed;
        services.songDecoder = &decoder;
        session = std::make_unique<ChartSession>(services, settings());
        return *session;
    }
};

} // namespace Voske::Testing
