#pragma once

#include "settings/PlaytestSettings.h"

#include <QDialog>

#include <array>
#include <optional>

class QDoubleSpinBox;
class QKeySequenceEdit;
class QPushButton;

namespace Voske {

class Prompt;

// The judgement windows and the keys of a test play: five windows in ms,
// best first, and two sets of four keys (Left, Back, Front, Right).
class PlaytestOptionsDialog final : public QDialog
{
    Q_OBJECT

public:
    PlaytestOptionsDialog(const PlaytestPreferences &preferences, Prompt &prompt, QWidget *parent = nullptr);

    // The preferences as the window holds them; nothing, after saying why,
    // while the windows do not widen or a key is missing or used twice.
    std::optional<PlaytestPreferences> preferences() const;

    // Asks; nothing when cancelled.
    static std::optional<PlaytestPreferences> ask(const PlaytestPreferences &preferences, Prompt &prompt,
                                                  QWidget *parent);

private:
    void fill(const PlaytestPreferences &preferences);
    void accept() override;

    Prompt &m_prompt;
    std::array<QDoubleSpinBox *, TimingWindowCount> m_windows{};
    std::array<QKeySequenceEdit *, PlaytestKeyCount> m_keys{};
    QPushButton *m_defaultsButton;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};

} // namespace Voske
