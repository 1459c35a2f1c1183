#pragma once

class QApplication;

namespace Voske {

// What the program sets on its application before the first window: its name,
// the look its windows share and the Japanese texts of the standard dialogs. Shared with the tests that
// look at the windows as the window system sees them.
void SetUpApplication(QApplication &app);

} // namespace Voske
