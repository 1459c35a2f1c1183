#pragma once

#include "settings/Language.h"

#include <QStringList>

class QApplication;

namespace Voske {

// What the program sets on its application before the first window: its name,
// the look its windows share and the Japanese texts of the standard dialogs.
// Shared with the tests that look at the windows as the window system sees
// them.
void SetUpApplication(QApplication &app);

// The texts of every window from now on in `language`: the program's own
// from its translation in `directories` (beside the program or in its shared
// data folder when empty), the standard dialogs' from Qt's. False when the
// translation was not found and the texts stay Japanese.
bool UseLanguage(QApplication &app, Language language, const QStringList &directories = {});

} // namespace Voske
