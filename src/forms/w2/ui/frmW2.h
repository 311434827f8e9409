#pragma once
// The wage statement's entry screen: the paper W-2 box by box, one form of one employee under the
// payer the list window chose. Built from the form family's shared parts (the screen base with its
// boxes, key boxes, chooser, save and blink; the amount and state code rules, the hand-over row, the
// city line), with the W-2's own rules on top: boxes 4 and 6 computed from boxes 3, 5 and 7, the
// social security limits, box 12's code lists and its two state lines. The list window drives it
// through EntryScreen.
#include "forms/screen/EntryScreenBase.h"

#include <array>

class QRadioButton;

class frmW2 : public EntryScreenBase {
    Q_OBJECT
public:
    explicit frmW2(QWidget* parent = nullptr);
    ~frmW2() override;

    // ---- EntryScreen ----
    void SetCompInfo() override;
    void SetInfo() override;
    void SetLineObj() override;
    void showLoaded(const vexa::forms::FormKey& key) override;
    void DisplayDate() override { }
    void Clear() override;
    void ClearEmp() override;
    void ClearBoxes() override;
    void HideAmount() override;
    void ShowAmount() override;
    bool tinIsSSN() const override { return true; }

    // One line of box 12: the code list, the prior year and the amount.
    struct Box12Line {
        QComboBox* code = nullptr;
        QLineEdit* year = nullptr;
        QLineEdit* amount = nullptr;
    };
    const Box12Line& box12(int line) const { return m_box12.at(line); }

    // ---- controls that are not boxes ----
    QComboBox* cboForm;
    QLabel* Label69;
    QLabel* Label1;
    QRadioButton* optYes;
    QRadioButton* optNo;

protected:
    QComboBox* formChooser() const override { return cboForm; }
    // The box 12 code lists stand for their columns like boxes.
    QComboBox* codeList(const QString& control) const override;
    void connectEvents() override;
    bool passesChecks(const vexa::forms::FormRecords::SaveRequest& request) const override;
    std::optional<vexa::forms::FormKey> store(const vexa::forms::FormRecords::SaveRequest& request) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSsnShaped();
    void buildPayerAndEmployee();
    void buildAmounts();
    void buildBox12To14();
    void buildStateLines();
    void buildFixedTexts();
    // Boxes of the paper form's height.
    QLineEdit* addBox(const QString& control, const QString& column, int left, int top, int width);
    QLabel* addCaption(
        const QString& name, const QString& text, int left, int top, int width, int height = 285);

    void Form_Unload();
    void cboForm_Click(int index);
    void box_GotFocus(QWidget* control);
    void box_KeyPress(QWidget* control, int& keyAscii);
    void box_LostFocus(QWidget* control);
    void box_Click(QWidget* control);
    void txtSSN_LostFocus();
    void txtEmp_City_LostFocus();
    void amount_LostFocus(QLineEdit* box);
    void txt3_LostFocus();
    void txt4_LostFocus();
    void txt5_LostFocus();
    void txt7_LostFocus();
    void state_LostFocus(const vexa::forms::StateLine& line);
    void stateId_LostFocus(const vexa::forms::StateLine& line);
    using EntryScreenBase::refuseLeaving;
    // A critical message on leaving a box, titled with the form's name, that puts the user back in it;
    // `refusal` says what more it is (a warning, the boxes it judges the box with).
    void refuseLeaving(QLineEdit* left, const QString& message, vexa::forms::Refusal refusal = {});

    void clearBoxes1To20();
    bool takeHandOver(bool withEmployee);
    void markIndex(bool amount);
    bool automatic() const;

    std::array<Box12Line, 4> m_box12;
    qint64 m_box3OnEntry = 0;
    qint64 m_box5OnEntry = 0;
    qint64 m_box7OnEntry = 0;
};
