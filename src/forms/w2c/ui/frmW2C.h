#pragma once
// The corrected wage statement's entry screen: one W-2C of one employee under the payer the list
// window chose, on three pages (the identity boxes, boxes 1 to 14, the state and local lines), each
// box beside its previously reported twin. Built from the form family's shared screen parts; its own
// rules are the completion of an amount pair on leaving its correct side, the state code checked on
// leaving its box (the correct side's then taking the payer's number for the state), the save's
// question whether the form is completed, and the delete's own question. The list window drives it
// through EntryScreen.
#include "forms/screen/EntryScreenBase.h"

class QTabWidget;

class frmW2C : public EntryScreenBase {
    Q_OBJECT
public:
    explicit frmW2C(QWidget* parent = nullptr);
    ~frmW2C() override;

    // ---- EntryScreen ----
    void SetCompInfo() override;
    void SetInfo() override;
    void SetLineObj() override;
    void DisplayDate() override { }
    void Clear() override;
    void ClearEmp() override;
    void ClearBoxes() override;
    void HideAmount() override;
    void ShowAmount() override;
    bool tinIsSSN() const override { return true; }
    OwnDelete DeleteForm() override;
    void focusAccount() override;

    QTabWidget* tabW2C = nullptr;
    QComboBox* cboForm = nullptr;
    QLabel* Label69 = nullptr;

protected:
    QComboBox* formChooser() const override { return cboForm; }
    void connectEvents() override;
    std::optional<vexa::forms::FormKey> store(const vexa::forms::FormRecords::SaveRequest& request) override;
    // The corrected statement's save writes no status line.
    void tellSaved(bool) override { }
    void showLoaded(const vexa::forms::FormKey& key) override;
    bool holdsFurtherSsn(const QLineEdit* edit) const override;

private:
    QWidget* page(int index) const;
    // A box or caption on a page of the tab control, at its place there.
    QLineEdit* addOn(
        int page, const QString& control, const QString& column, const vexa::forms::BoxLayout& at);
    QLabel* captionOn(int page, const QString& name, const QString& text, const vexa::forms::BoxLayout& at);
    void buildIdentity();
    void buildBoxes();

    void box_KeyPress(QWidget* control, int& keyAscii);
    void box_LostFocus(QWidget* control);
    void box_Click(QWidget* control);
    void txtCorrectSSN_LostFocus();
    // An SSN an earlier version stored without its dashes is shown laid out: an unchanged Save stores
    // it so.
    void showSsnShaped();
    void state_LostFocus(QLineEdit* stateBox, const vexa::forms::Box& b);
    // The empty side of the pair whose correct box was left takes "0.00".
    void completePair(const QString& correctColumn);
    void clearForm(bool employee, bool employer);
};
