#pragma once

// The editor's objects as its main() makes them: the services, the chart
// session and the main window, on the services a test or benchmark gives;
// Qt's stand in for those it leaves out. Window tests and window benchmarks
// build their editors only through here.

#include "session/ChartSession.h"
#include "settings/SettingsFile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/platform/EditorServices.h"

#include <memory>

namespace Voske::Testing {

// Makes the three in main()'s order; whatever they held before goes first,
// window first, so a new session never meets the old one's recovery lock.
inline void MakeEditor(const Services &given, std::unique_ptr<EditorServices> &services,
                       std::unique_ptr<ChartSession> &session, std::unique_ptr<MainWindow> &window)
{
    window.reset();
    session.reset();
    services.reset();
    services = std::make_unique<EditorServices>(given);
    session = std::make_unique<ChartSession>(services->services(),
                                             SettingsFilePath(given.programDirectory));
    window = std::make_unique<MainWindow>(services->services(), *session);
    services->setDialogOwner(window.get());
}

// One editor, not yet started; it ends window first.
struct EditorParts
{
    explicit EditorParts(const Services &given) { MakeEditor(given, services, session, window); }

    std::unique_ptr<EditorServices> services;
    std::unique_ptr<ChartSession> session;
    std::unique_ptr<MainWindow> window;
};

} // namespace Voske::Testing
