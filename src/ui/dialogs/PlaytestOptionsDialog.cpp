/*
 * Edits the test-play preferences. There is one spin box per timing window, labelled with the
 * matching tier name, and one key box per playtest key. The first four keys sit in one column, the
 * rest in a second, each labelled with a panel arrow. fill copies preferences into the controls,
 * both at construction and when the defaults button passes a default-built PlaytestPreferences.
 * preferences() reads the controls back and checks them, reporting the first problem through the
 * Prompt; accept closes only when that check passes, and ask reads the result again after a modal
 * run.
 */
#include "ui/dialogs/PlaytestOptionsDialog.h"

#include "base/Platform.h"
#include "ui/dialogs/PlayResultDialog.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QDoubleSpinBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>

namespace Voske {

namespace {

// Below the keys' caption, which takes two lines.
constexpr int FirstRowTop = 690;

QString keyName(const QKeySequence &sequence)
{
    // Only the first key of the sequence is kept, as portable text; an empty sequence yields an
    // empty name, which preferences() reports as a missing key.
    return sequence.isEmpty() ? QString() : QKeySequence(sequence[0]).toString(QKeySequence::PortableText);
}

} // namespace

PlaytestOptionsDialog::PlaytestOptionsDialog(const PlaytestPreferences &preferences, Prompt &prompt,
                                             QWidget *parent)
    : QDialog(parent), m_prompt(prompt)
{
    SetUpWindow(this, "frmPlaytestOptions", tr("テストプレイの設定"), Qt::Dialog, Qt::WindowCloseButtonHint);

    auto *windowsCaption = MakeNamed<QLabel>(this, "lblWindows", tr("判定の幅（ミリ秒、前後とも）"));
    windowsCaption->setWordWrap(true);
    PlaceTwips(windowsCaption, 120, 120, 3000, 480);
    for (int i = 0; i < TimingWindowCount; ++i) {
        // Rows are 390 twips apart: window 1 at 690, window 2 at 1080, and so on.
        const int top = FirstRowTop + i * 390;
        auto *name = MakeNamed<QLabel>(this, QStringLiteral("lblWindow%1").arg(i + 1).toLatin1().constData(),
                                       PlayResultDialog::tierName(Tier(i)));
        PlaceTwips(name, 120, top + 45, 1560, 270);
        m_windows[size_t(i)] = MakeNamed<QDoubleSpinBox>(
            this, QStringLiteral("txtWindow%1").arg(i + 1).toLatin1().constData());
        // One decimal with half-millisecond steps; the minimum of 0.5 keeps the first window above
        // the 0 that the ordering check starts from.
        m_windows[size_t(i)]->setRange(0.5, 1000);
        m_windows[size_t(i)]->setDecimals(1);
        m_windows[size_t(i)]->setSingleStep(0.5);
        PlaceTwips(m_windows[size_t(i)], 1740, top, 1200, 330);
    }

    auto *keysCaption = MakeNamed<QLabel>(this, "lblKeys", tr("キー（1組目は 1P、2組目は 1P か Double の 2P）"));
    keysCaption->setWordWrap(true);
    PlaceTwips(keysCaption, 3240, 120, 3240, 480);
    const QString panels[] = {QStringLiteral("←"), QStringLiteral("↓"), QStringLiteral("↑"), QStringLiteral("→")};
    for (int i = 0; i < PlaytestKeyCount; ++i) {
        // i % 4 picks both the row and the arrow, and i < 4 picks the column, so key 5 (i = 4) is
        // the "←" at the top of the second column.
        const int top = FirstRowTop + (i % 4) * 390;
        const int left = i < 4 ? 3240 : 4920;
        auto *name = MakeNamed<QLabel>(this, QStringLiteral("lblKey%1").arg(i + 1).toLatin1().constData(),
                                       panels[i % 4]);
        PlaceTwips(name, left, top + 45, 300, 270);
        m_keys[size_t(i)] = MakeNamed<QKeySequenceEdit>(
            this, QStringLiteral("txtKey%1").arg(i + 1).toLatin1().constData());
        PlaceTwips(m_keys[size_t(i)], left + 330, top, 1230, 330);
    }

    m_defaultsButton = MakeButton(this, "cmdDefaults", tr("既定に戻す(&D)"));
    m_okButton = MakeButton(this, "cmdOK", QStringLiteral("OK"));
    m_okButton->setDefault(true);
    m_cancelButton = MakeButton(this, "cmdCancel", tr("キャンセル"));
    PlaceTwips(m_defaultsButton, 120, 2700, 1800, 390);
    PlaceTwips(m_okButton, 4080, 2700, 1140, 390);
    PlaceTwips(m_cancelButton, 5340, 2700, 1140, 390);
    setFixedSize(TwipsToPixels(6600, this), TwipsToPixels(3210, this));

    connect(m_defaultsButton, &QPushButton::clicked, this, [this] { fill(PlaytestPreferences{}); });
    connect(m_okButton, &QPushButton::clicked, this, &PlaytestOptionsDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    fill(preferences);
}

void PlaytestOptionsDialog::fill(const PlaytestPreferences &preferences)
{
    for (int i = 0; i < TimingWindowCount; ++i)
        m_windows[size_t(i)]->setValue(preferences.windowsMs[size_t(i)]);
    for (int i = 0; i < PlaytestKeyCount; ++i)
        m_keys[size_t(i)]->setKeySequence(QKeySequence::fromString(preferences.keys.value(i),
                                                                   QKeySequence::PortableText));
}

std::optional<PlaytestPreferences> PlaytestOptionsDialog::preferences() const
{
    PlaytestPreferences p;
    // Each window must be strictly wider than the one before it, starting from 0. For example
    // 22.5, 45, 90 passes, but 45 followed by 45 is refused at the second.
    double before = 0;
    for (int i = 0; i < TimingWindowCount; ++i) {
        const double ms = m_windows[size_t(i)]->value();
        if (ms <= before) {
            ShowFailure(m_prompt, tr("判定の幅は、上から順に広くしてください。"));
            return std::nullopt;
        }
        p.windowsMs[size_t(i)] = before = ms;
    }
    // Cleared first, because a default-built PlaytestPreferences may already hold keys, and
    // duplicates are found by searching this list.
    p.keys.clear();
    for (int i = 0; i < PlaytestKeyCount; ++i) {
        const QString name = keyName(m_keys[size_t(i)]->keySequence());
        // A duplicate is a name equal to one already taken from an earlier box, so the message
        // names the second use.
        if (name.isEmpty() || p.keys.contains(name)) {
            ShowFailure(m_prompt, name.isEmpty() ? tr("キーをすべて決めてください。")
                                                 : tr("キー「%1」が二度使われています。").arg(name));
            return std::nullopt;
        }
        p.keys << name;
    }
    return p;
}

void PlaytestOptionsDialog::accept()
{
    // On failure preferences() has already shown why, and the dialog stays open for correction.
    if (preferences())
        QDialog::accept();
}

std::optional<PlaytestPreferences> PlaytestOptionsDialog::ask(const PlaytestPreferences &preferences,
                                                              Prompt &prompt, QWidget *parent)
{
    PlaytestOptionsDialog dialog(preferences, prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The controls are read a second time; they cannot have changed since accept passed the same
    // check.
    return dialog.preferences();
}

} // namespace Voske
