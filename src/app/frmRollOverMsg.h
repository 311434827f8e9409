#pragma once
// The rollover offer: in the mode "Main" it asks whether last year's payers and recipients are to be
// brought in and records the answer in RolloverAnswer; in the mode "None" it says none were found.
// The caller chooses the mode (setMode), shows the window modally and reads the answer; running the
// rollover and marking the offer as answered are the caller's.
//
// Every showing starts from the design: the window is destroyed when it closes, so a caller keeps
// no pointer to it past Forms::showModal.
#include "common/RolloverOffer.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vexa::app {
class LinkLabel;
}

class frmRollOverMsg : public QDialog, public RolloverOffer {
    Q_OBJECT
public:
    explicit frmRollOverMsg(QWidget* parent = nullptr);

    void setMode(Mode mode) override;

    // Applies the mode's face; runs on every activation.
    void Form_Activate();
    void cmdYES_Click();
    void cmdNotNow_Click();
    void lblWebsite_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    vexa::app::LinkLabel* lblWebsite = nullptr;
    QLabel* Label8 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QPushButton* cmdNotNow = nullptr;
    QPushButton* cmdYES = nullptr;
    // The mode's name (setMode): "Main" or "None". It lies outside the visible area.
    QLineEdit* txtForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The message box below the labels, the two buttons and the hidden mode box.
    void addMessageAndButtons();
    void Form_Load();
    // Outer sizes in twips, as the window is designed and as each mode sets them.
    void setOuterSizeTwips(int width, int height);
};
