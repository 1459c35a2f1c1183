#pragma once

namespace Voske {

class frmMain;

// The menu commands that open the chart operations and the dialogs, each
// given to its menu item of the main window. Kept apart from the window so
// that it stays the bar editor and the document commands.
void InstallSongMenu(frmMain &window);
void InstallStepMenu(frmMain &window);
void InstallOptionMenu(frmMain &window);

} // namespace Voske
