#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Voske {

class ChartDocument;
class Prompt;

// The song and chart information of the open chart: title, artist, comment,
// mode, player kind, difficulty, the 1.0 mark and the tempo. Every way of
// closing writes the boxes back into the chart; there is no cancel.
class MusicInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // `lastPlayerKind` is the kind accepted last before this dialog, which a
    // refused removal of the 2P lines goes back to.
    MusicInfoDialog(ChartDocument &document, const QString &settingsFile, Prompt &prompt,
                 int lastPlayerKind, QWidget *parent = nullptr);

    // Shows the dialog modally over `parent` and returns once it has written
    // back, telling whether the chart counts as changed; `lastPlayerKind`
    // comes back as the dialog left it. `playerKindApplied` runs whenever a
    // player kind is taken (see the signal), also while the dialog loads.
    static bool run(ChartDocument &document, const QString &settingsFile, Prompt &prompt,
                    int &lastPlayerKind, QWidget *parent,
                    const std::function<void(int)> &playerKindApplied = {});

    // Whether what the user did counts as a change of the chart: typing in a
    // box, choosing a player kind, or 2P lines removed on the user's word.
    // Opening alone, mode, difficulty and the 1.0 mark do not.
    bool changesChart() const { return m_changesChart; }

    // Fills the controls from the chart. Runs on the first show unless called
    // before; the player-kind question may come up here.
    void load();

    // The player kind accepted last.
    int lastPlayerKind() const { return m_lastPlayerKind; }

Q_SIGNALS:
    // A player kind was taken: the main window selects "1P側のみ(&1)", enables
    // "2P側のみ(&2)" unless the kind is Single (0), and offers the conversion
    // of Single to Couple only for Single.
    void playerKindApplied(int kind);

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_titleLabel;
    QLineEdit *m_titleEdit;
    QLabel *m_artistLabel;
    QLineEdit *m_artistEdit;
    QLabel *m_commentLabel;
    QLineEdit *m_commentEdit;
    QLabel *m_modeLabel;
    QComboBox *m_levelCombo;
    QLabel *m_playerLabel;
    QComboBox *m_playersCombo;
    QLabel *m_difficultyLabel;
    QComboBox *m_difficultyCombo;
    QPushButton *m_firstVersionCheck;
    QLabel *m_tempoLabel;
    QLineEdit *m_tempoEdit;
    QLabel *m_bpmLabel;
    QPushButton *m_registerArtistInfoButton;
    QPushButton *m_closeButton;

    void buildControls();
    void selectPlayerKind(int kind, bool mayAsk);
    void playerKindSelected(int kind, bool mayAsk);
    void lookUpArtistTempo();
    void registerArtistTempo();
    void writeBack();

    ChartDocument &m_document;
    QString m_settingsFile;
    Prompt &m_prompt;
    int m_lastPlayerKind;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_removed2PLines = false;
    bool m_changesChart = false;
};

} // namespace Voske
