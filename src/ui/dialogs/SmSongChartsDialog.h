#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace Voske {

// Before a chart is exported as a StepMania file: the other chart files of
// its song, each checked to go into the same file.
class SmSongChartsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SmSongChartsDialog(const QStringList &files, QWidget *parent = nullptr);

    // The files left checked, or nothing when the user cancels.
    static std::optional<QStringList> run(const QStringList &files, QWidget *parent);

    QStringList checkedFiles() const;

private:
    QStringList m_files;
    QLabel *m_chartsLabel;
    QListWidget *m_chartsList;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};

} // namespace Voske
