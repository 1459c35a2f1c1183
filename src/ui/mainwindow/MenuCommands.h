#pragma once

namespace Voske {

class MenuCommandHost;

// The menu commands that open the chart operations and the dialogs, each
// given to its menu item of the main window. Kept apart from the window so
// that it stays the bar editor and the document commands.
void InstallSongMenu(MenuCommandHost &window);
void InstallStepMenu(MenuCommandHost &window);
void InstallOptionMenu(MenuCommandHost &window);

} // namespace Voske
