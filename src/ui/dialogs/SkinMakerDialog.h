#pragma once

#include "skin/SkinDefinition.h"
#include "skin/SkinDirectories.h"

#include <QDialog>
#include <QString>

#include <array>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Voske {

class Prompt;

// Writes the definition file of one skin directory: the user picks the
// directory, a picture of it for each slot, the texts and the colour. The
// pictures must already lie in the directory; nothing is copied or created
// but the definition file. An existing definition is loaded first.
class SkinMakerDialog : public QDialog
{
    Q_OBJECT

public:
    SkinMakerDialog(const QString &programDirectory, Prompt &prompt, QWidget *parent = nullptr);

    static void run(const QString &programDirectory, Prompt &prompt, QWidget *parent);

    // Selects the first file list entry equal to the name without regard to
    // case, which makes it the active slot's picture; with none, the list is
    // left without a selection.
    void SelectSlotFile(const QString &name);
    void UpdateFinishButton();

    SkinSlot activeSlot() const { return m_activeSlot; }
    // The six slots' picture names.
    const SkinDefinition &pictures() const { return m_skin; }
    RgbColor color() const { return {m_red, m_green, m_blue}; }

private:
    QLabel *m_skinSelectLabel;
    QListWidget *m_skinDirList;
    QRadioButton *m_mainBackOption;
    QRadioButton *m_previewBackOption;
    QLabel *m_leftImage;
    QLabel *m_backImage;
    QLabel *m_frontImage;
    QLabel *m_rightImage;
    QLabel *m_mainImage;
    QLabel *m_previewImage;
    QRadioButton *m_leftOption;
    QRadioButton *m_backOption;
    QRadioButton *m_frontOption;
    QRadioButton *m_rightOption;
    QLabel *m_selectFileLabel;
    QListWidget *m_skinFileList;
    QLabel *m_skinTitleLabel;
    QLineEdit *m_skinNameEdit;
    QLabel *m_skinAuthorLabel;
    QLineEdit *m_skinAuthorEdit;
    QLabel *m_skinDescriptionLabel;
    QLineEdit *m_descriptionEdit;
    QFrame *Line1;
    QPushButton *m_colorButton;
    QPushButton *m_finishButton;
    QPushButton *m_cancelButton;

    void buildControls();
    void FillSkinDirectoryList();
    void openSelectedSkin();
    void chooseSlot(SkinSlot slot);
    void assignSelectedFile();
    void chooseTextColor();
    void finishSkin();

    QRadioButton *slotButton(SkinSlot slot) const;
    QLabel *slotSample(SkinSlot slot) const;
    void setLineColor(const RgbColor &color);

    Prompt &m_prompt;
    QString m_skinRoot;
    QString m_skinDirectory;
    QString m_pattern;
    SkinDefinition m_skin;   // the six slots; texts and colour live in the controls
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    SkinSlot m_activeSlot = SkinSlot::MainBack;
    QButtonGroup *m_slotGroup;
    bool m_filling = false;
};

} // namespace Voske
