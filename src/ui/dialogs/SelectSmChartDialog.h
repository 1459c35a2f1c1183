#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Voske {

struct SmSong;

// Lets the user pick one chart of a StepMania file, or all of them. Every
// chart is listed; those of a style the editor cannot hold are shown but
// cannot be chosen.
class SelectSmChartDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectSmChartDialog(const SmSong &song, QWidget *parent = nullptr);

    // What run gives when the user asks for every chart.
    static constexpr int AllCharts = -1;

    // The chosen chart (counting from 0), AllCharts, or nothing when the
    // user cancels.
    static std::optional<int> run(const SmSong &song, QWidget *parent);

    // The chart selected in the list, if it can be chosen.
    std::optional<int> selectedChart() const;

    enum Column { IndexColumn, StyleColumn, DifficultyColumn, MeterColumn, AuthorColumn,
                  DescriptionColumn, StepsColumn };

private:
    QLabel *m_chartsLabel;
    QTreeWidget *m_chartsView;
    QPushButton *m_allButton;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};

} // namespace Voske
